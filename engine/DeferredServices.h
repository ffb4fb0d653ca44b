// Stand-ins for the audio and HTTP services whose factories need the Engine's MainQueue: the
// Engine is built with references to these, and the real services are made right after it and
// plugged in. Owned by the Platform; main thread only (the real services post to the queue).
#pragma once
#include <memory>
#include <utility>

#include "engine/Services.h"

namespace engine {

class DeferredAudio : public AudioService {
public:
    void plug(std::unique_ptr<AudioService> a) { a_ = std::move(a); }
    AudioService* real() const { return a_.get(); }
    ClipId load(const std::string& path) override { return a_->load(path); }
    void loadAsync(const std::string& path, std::function<void(ClipId)> done) override {
        a_->loadAsync(path, std::move(done));
    }
    size_t clipBytes(ClipId clip) const override { return a_->clipBytes(clip); }
    void keepResident(ClipId clip) override { a_->keepResident(clip); }
    ChannelId play(ClipId clip, int repeats, const std::string& name, std::function<void()> onEnd) override {
        return a_->play(clip, repeats, name, std::move(onEnd));
    }
    void stop(ChannelId channel) override { a_->stop(channel); }
    void stopAll() override { a_->stopAll(); }
    bool playing(ChannelId channel) const override { return a_->playing(channel); }
    double clipSeconds(ClipId clip) const override { return a_->clipSeconds(clip); }
    std::vector<std::string> takePlayed() override { return a_->takePlayed(); }
    void tick(double now) override { a_->tick(now); }
    void pauseAll(bool paused) override { a_->pauseAll(paused); }

private:
    std::unique_ptr<AudioService> a_;
};

class DeferredHttp : public HttpService {
public:
    void plug(std::unique_ptr<HttpService> h) { h_ = std::move(h); }
    void get(const std::string& url, const std::map<std::string, std::string>& headers,
             std::function<void(HttpResult)> onDone) override {
        h_->get(url, headers, std::move(onDone));
    }

private:
    std::unique_ptr<HttpService> h_;
};

}  // namespace engine
