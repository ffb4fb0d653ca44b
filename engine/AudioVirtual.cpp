// Placeholder until the virtual mixer lands: records names, ends nothing.
#include <fstream>

#include "engine/Backends.h"

namespace engine {
namespace {
class SilentAudio : public AudioService {
public:
    explicit SilentAudio(std::string root) : root_(std::move(root)) {}
    ClipId load(const std::string& path) override {
        std::ifstream f(path.front() == '/' ? path : root_ + "/" + path);
        return f ? ++next_ : 0;
    }
    ChannelId play(ClipId, int, const std::string& name, std::function<void()>) override {
        played_.push_back(name);
        return ++next_;
    }
    void stop(ChannelId) override {}
    void stopAll() override {}
    bool playing(ChannelId) const override { return false; }
    double clipSeconds(ClipId) const override { return 0; }
    std::vector<std::string> takePlayed() override { return std::exchange(played_, {}); }

private:
    std::string root_;
    int next_ = 0;
    std::vector<std::string> played_;
};
}  // namespace

std::unique_ptr<AudioService> makeVirtualAudio(MainQueue&, const std::string& root) {
    return std::make_unique<SilentAudio>(root);
}
std::unique_ptr<AudioService> makeMixerAudio(MainQueue& q, const std::string& root) { return makeVirtualAudio(q, root); }

}  // namespace engine
