// Owner tokens for late completions: every callback handed to the engine (timer, tween, asset,
// sound end, alert, HTTP) is bound to a Lifetime; once the owner revokes it or dies, the callback
// is silently dropped. This is the one place late completions are made harmless.
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;             // a token belongs to one owner
    Lifetime& operator=(const Lifetime&) = delete;

    // Drops every callback bound so far; callbacks bound afterwards work again.
    void revoke() { token_ = std::make_shared<char>(0); }
    std::weak_ptr<char> watch() const { return token_; }

    // Wraps f so that it does nothing once this lifetime has been revoked or destroyed.
    // bind<int>(f) gives a std::function<void(int)>.
    template <class... Args, class F>
    std::function<void(Args...)> bind(F f) const {
        return [w = watch(), f = std::move(f)](Args... args) {
            if (!w.expired()) f(std::forward<Args>(args)...);
        };
    }

private:
    std::shared_ptr<char> token_;
};

}  // namespace engine
