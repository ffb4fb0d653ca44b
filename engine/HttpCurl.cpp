// Placeholder until the libcurl client lands: every request fails (changes nothing).
#include "engine/Backends.h"
#include "engine/MainQueue.h"

namespace engine {
namespace {
class NoHttp : public HttpService {
public:
    explicit NoHttp(MainQueue& q) : q_(q) {}
    void get(const std::string&, const std::map<std::string, std::string>&,
             std::function<void(HttpResult)> done) override {
        q_.post([done] { done(HttpResult{false, 0, "", "not built"}); });
    }

private:
    MainQueue& q_;
};
}  // namespace
std::unique_ptr<HttpService> makeCurlHttp(MainQueue& q) { return std::make_unique<NoHttp>(q); }
}  // namespace engine
