// Factories of the platform services, one per back end, called by the Platform.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Services.h"

namespace engine {

class MainQueue;
class Stage;
class FontRegistry;

// SDL_mixer playback; channel ends come from the audio thread and are posted to the queue.
// Decoded clips are cached by path up to cacheBytes; beyond it the least recently played clip
// that is not playing is dropped and decoded again when next played.
constexpr size_t kAudioCacheBytes = size_t(48) << 20;
std::unique_ptr<AudioService> makeMixerAudio(MainQueue& queue, const std::string& assetRoot,
                                             size_t cacheBytes = kAudioCacheBytes);
// Where both mixers find a sound: an absolute path that exists stands as it is, anything else is
// taken below the asset root (a leading '/' dropped).
inline std::string resolveSoundPath(const std::string& assetRoot, const std::string& path) {
    if (path.empty()) return path;
    if (path.front() == '/' && std::filesystem::exists(path)) return path;
    return assetRoot + "/" + (path.front() == '/' ? path.substr(1) : path);
}
// Headless: knows each clip's real length and ends it on the virtual clock (tick).
std::unique_ptr<AudioService> makeVirtualAudio(MainQueue& queue, const std::string& assetRoot);
// What a GET may take and where it may go. The headless platform reaches only this machine, by
// address, so no run without a window ever resolves a name or waits on the network.
struct HttpLimits {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 5000;
    bool loopbackOnly = false;
};
// libcurl on a worker thread, results posted to the queue.
std::unique_ptr<HttpService> makeCurlHttp(MainQueue& queue, HttpLimits limits = {});

}  // namespace engine
