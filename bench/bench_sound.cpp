// Sound latency and memory on SDL_mixer with SDL's dummy driver (which consumes samples at the
// real rate): the time from PlaySoundNow to the first of its samples mixed into the device
// buffer, against SDL_mixer alone playing the same decoded chunk; and the memory the built-in
// sounds hold once decoded.  bench_sound [build-dir]
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/Backends.h"
#include "engine/MainQueue.h"
#include "engine/Random.h"
#include "managers/PlayGenericSound.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set by the post-mix hook when a mixed buffer holds sound; the time of the first such buffer.
std::atomic<bool> armed{false};
std::atomic<int64_t> heardAt{0};

void postMix(void*, Uint8* stream, int len) {
    if (!armed.load()) return;
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i)
        if (std::abs(int(s[i])) > 8) {
            heardAt = Clock::now().time_since_epoch().count();
            armed = false;
            return;
        }
}

double waitHeard(Clock::time_point t0) {
    const auto limit = t0 + std::chrono::seconds(2);
    while (armed.load() && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (armed.exchange(false)) return -1;
    return std::chrono::duration<double, std::milli>(Clock::time_point(Clock::duration(heardAt.load())) - t0).count();
}

// Until a whole buffer of silence has been mixed.
void waitSilence() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

// Drains the queue, as the frame loop does, until the requested sound has started; ms since t0.
double longestDrainMs = 0;  // the longest the main thread spent in one drain

double drainUntilPlayed(engine::AudioService& audio, engine::MainQueue& queue, Clock::time_point t0) {
    const auto limit = t0 + std::chrono::seconds(2);
    while (Clock::now() < limit) {
        const auto d0 = Clock::now();
        queue.drain();
        longestDrainMs = std::max(longestDrainMs, std::chrono::duration<double, std::milli>(Clock::now() - d0).count());
        if (!audio.takePlayed().empty()) return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return -1;
}

struct Stats {
    std::vector<double> ms;
    void add(double v) {
        if (v >= 0) ms.push_back(v);
    }
    void print(const char* what) {
        std::sort(ms.begin(), ms.end());
        if (ms.empty()) {
            std::printf("%-44s no sample heard\n", what);
            return;
        }
        std::printf("%-44s median %6.2f ms  p90 %6.2f ms  max %6.2f ms  (n=%zu)\n", what, ms[ms.size() / 2],
                    ms[ms.size() * 9 / 10], ms.back(), ms.size());
    }
};

long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string root = argc > 1 ? argv[1] : OTIPELE_BUILD_DIR;
    constexpr int kTrials = 40;

    engine::MainQueue queue;
    const long before = residentKiB();
    auto audio = engine::makeMixerAudio(queue, root);
    if (!audio->clipBytes(audio->load("GeneralAssets/audio/Tryagain.mp3"))) {
        std::fprintf(stderr, "bench_sound: no SDL_mixer device or no baked sounds below %s\n", root.c_str());
        return 1;
    }
    const long afterMixer = residentKiB();
    engine::Random random(1);
    PlayGenericSound sound(*audio, random, queue,
                           [&](const std::string& p) { return std::filesystem::exists(root + "/" + p); });
    const long afterManager = residentKiB();
    Mix_SetPostMix(postMix, nullptr);

    // Memory of the built-in sounds: decoded chunks (device format) and the MP3s they came from.
    size_t decoded = 0, mp3 = 0;
    std::vector<std::string> builtIn{"Tryagain", "endLevel"};
    for (int i = 0; i < 5; ++i) builtIn.push_back("CC" + std::to_string(i));
    for (int j = 0; j < 8; ++j) builtIn.push_back("title" + std::to_string(j));
    for (const auto& n : builtIn) {
        decoded += audio->clipBytes(audio->load(PlayGenericSound::pathOf(n)));
        mp3 += std::filesystem::file_size(root + "/" + PlayGenericSound::pathOf(n));
    }
    std::printf("built-in sounds: %zu clips, %.1f KiB decoded (%.1f KiB as MP3); resident +%ld KiB for the mixer, "
                "+%ld KiB for the manager with its built-ins\n",
                builtIn.size(), decoded / 1024.0, mp3 / 1024.0, afterMixer - before, afterManager - afterMixer);

    // First request of a file: the mixer's worker decodes it; the frame loop is not held up.
    for (const char* name : {"coinToPay", "backSound"}) {
        armed = true;
        const auto t0 = Clock::now();
        sound.PlaySoundNow(name);
        const double issued = drainUntilPlayed(*audio, queue, t0);
        const double heard = waitHeard(t0);
        std::printf("PlaySoundNow(\"%s\"), first time (uncached)%*s %6.2f ms to play (decoded off the main thread), "
                    "%6.2f ms to first sample; longest drain %.2f ms\n", name, int(14 - std::strlen(name)), "", issued,
                    heard, longestDrainMs);
        longestDrainMs = 0;
        sound.ResetSound();
        waitSilence();
    }

    Stats voice, issuedVoice, tryAgain, bare;
    for (int i = 0; i < kTrials; ++i) {
        armed = true;
        const auto t0 = Clock::now();
        sound.PlaySoundNow("coinToPay");
        issuedVoice.add(drainUntilPlayed(*audio, queue, t0));  // the load completes at the next drain
        voice.add(waitHeard(t0));
        sound.ResetSound();
        waitSilence();
    }
    for (int i = 0; i < kTrials; ++i) {
        armed = true;
        const auto t0 = Clock::now();
        sound.PlaySoundNow("Tryagain");  // built-in: plays from memory at once
        tryAgain.add(waitHeard(t0));
        sound.stopAll();
        waitSilence();
    }
    // Baseline: SDL_mixer alone with the chunk already decoded.
    Mix_Chunk* chunk = Mix_LoadWAV((root + "/GeneralAssets/audio/coinToPay.mp3").c_str());
    for (int i = 0; chunk && i < kTrials; ++i) {
        armed = true;
        const auto t0 = Clock::now();
        const int ch = Mix_PlayChannel(-1, chunk, 0);
        bare.add(waitHeard(t0));
        Mix_HaltChannel(ch);
        waitSilence();
    }
    issuedVoice.print("PlaySoundNow to play() (cached)");
    voice.print("PlaySoundNow to first sample (cached)");
    tryAgain.print("PlaySoundNow(\"Tryagain\") to first sample");
    bare.print("baseline: Mix_PlayChannel to first sample");
    Mix_SetPostMix(nullptr, nullptr);
    if (chunk) Mix_FreeChunk(chunk);

    // Clip lengths as SDL_mixer decodes them, against the virtual mixer's scan (they must agree
    // for headless runs to keep the windowed run's timing).
    auto headless = engine::makeVirtualAudio(queue, root);
    double worst = 0;
    for (const auto& n : builtIn) {
        const std::string p = PlayGenericSound::pathOf(n);
        worst = std::max(worst, std::abs(audio->clipSeconds(audio->load(p)) - headless->clipSeconds(headless->load(p))));
    }
    std::printf("largest length difference, SDL_mixer against the virtual mixer: %.2f ms\n", worst * 1000);
    return 0;
}
