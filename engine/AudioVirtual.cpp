// The headless mixer: plays nothing, but knows each clip's real length (scanned from the MP3) and
// ends a channel when the virtual clock passes its end, so a scripted run hears sounds end at the
// same frames every time. Ends are reported through the MainQueue, as the real mixer's are.
// Main thread only.
#include <algorithm>
#include <map>
#include <utility>

#include "engine/Backends.h"
#include "engine/Lifetime.h"
#include "engine/MainQueue.h"
#include "engine/Mp3Decoder.h"

namespace engine {
namespace {

class VirtualAudio : public AudioService {
public:
    VirtualAudio(MainQueue& queue, std::string root) : queue_(queue), root_(std::move(root)) {}

    ClipId load(const std::string& path) override {
        const std::string file = resolve(path);
        if (auto it = byPath_.find(file); it != byPath_.end()) return it->second;
        const double seconds = mp3Seconds(file);
        if (seconds < 0) return 0;  // not there, or not an MP3: the caller plays nothing
        const ClipId id = ClipId(seconds_.size()) + 1;
        seconds_.push_back(seconds);
        byPath_[file] = id;
        return id;
    }

    ChannelId play(ClipId clip, int repeats, const std::string& name, std::function<void()> onEnd) override {
        if (clip <= 0 || clip > ClipId(seconds_.size())) return 0;
        const ChannelId id = ++lastChannel_;
        channels_[id] = {now_ + seconds_[clip - 1] * std::max(repeats, 1), std::move(onEnd), false};
        played_.push_back(name);
        return id;
    }

    void stop(ChannelId channel) override { channels_.erase(channel); }
    void stopAll() override { channels_.clear(); }
    bool playing(ChannelId channel) const override { return channels_.count(channel) != 0; }
    double clipSeconds(ClipId clip) const override {
        return clip > 0 && clip <= ClipId(seconds_.size()) ? seconds_[clip - 1] : 0;
    }
    std::vector<std::string> takePlayed() override { return std::exchange(played_, {}); }

    void tick(double now) override {
        // While paused the clock should stand still; if it moves anyway, the clips wait with it.
        if (paused_) {
            for (auto& [id, c] : channels_) c.end += now - now_;
            now_ = now;
            return;
        }
        now_ = now;
        // Channels are numbered in starting order, so equal ends are reported in that order.
        std::vector<std::pair<double, ChannelId>> due;
        for (auto& [id, c] : channels_)
            if (!c.reported && c.end <= now + 1e-9) due.emplace_back(c.end, id);
        std::stable_sort(due.begin(), due.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [end, id] : due) {
            channels_[id].reported = true;
            // Until the report is delivered the channel still counts as playing, and stopping it
            // first cancels the report: a stopped channel never reports an end.
            queue_.post(life_.bind([this, id = id] {
                auto it = channels_.find(id);
                if (it == channels_.end()) return;
                auto onEnd = std::move(it->second.onEnd);
                channels_.erase(it);
                if (onEnd) onEnd();
            }));
        }
    }

    void pauseAll(bool paused) override { paused_ = paused; }

private:
    struct Channel {
        double end;
        std::function<void()> onEnd;
        bool reported;
    };

    std::string resolve(const std::string& path) const { return resolveSoundPath(root_, path); }

    MainQueue& queue_;
    std::string root_;
    double now_ = 0;
    bool paused_ = false;
    ChannelId lastChannel_ = 0;
    std::map<std::string, ClipId> byPath_;
    std::vector<double> seconds_;
    std::map<ChannelId, Channel> channels_;
    std::vector<std::string> played_;
    Lifetime life_;  // a report still queued when the mixer goes away is dropped
};

}  // namespace

std::unique_ptr<AudioService> makeVirtualAudio(MainQueue& queue, const std::string& assetRoot) {
    return std::make_unique<VirtualAudio>(queue, assetRoot);
}

}  // namespace engine
