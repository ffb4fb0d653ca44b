// SDL_mixer playback. Clips are decoded into chunks (loadAsync on a worker thread, so a long
// loop never stalls a frame) and cached by path within a memory budget (least recently played
// first out, never one that is playing); each play takes a free mixing channel. SDL_mixer reports a finished channel from its audio thread, and also when
// we halt one ourselves; every play therefore bumps a per-channel generation, the report carries
// the generation it saw, and the main thread delivers it only if that play is still ours and was
// not stopped. Main thread only, except the finished hook.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <map>
#include <utility>

#include "engine/Backends.h"
#include "engine/MainQueue.h"

namespace engine {
namespace {

constexpr int kChannels = 32;     // the loop, the voice, the callback sound, a jingle, many praises
constexpr int kRate = 44100;
constexpr int kChunkFrames = 512;  // about 12 ms: a tapped sound starts promptly
#ifdef __EMSCRIPTEN__
// A web page has no threads: each clip asked for is decoded in a slice of its own on the main
// thread, one slice a drain of the queue, so a frame is held up by one clip at most.
constexpr bool kDecodeOnWorker = false;
#else
constexpr bool kDecodeOnWorker = true;
#endif

class MixerAudio;
// SDL_mixer's finished hook takes no user pointer, so it finds the one open mixer here.
std::atomic<MixerAudio*> openMixer{nullptr};

class MixerAudio : public AudioService {
public:
    MixerAudio(MainQueue& queue, std::string root, size_t budget)
        : queue_(queue), root_(std::move(root)), budget_(budget) {}

    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        Mix_Init(MIX_INIT_MP3);
        if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(kChannels);
        Mix_QuerySpec(&rate_, &format_, &outChannels_);
        opened_ = true;
        openMixer = this;
        Mix_ChannelFinished(&MixerAudio::finishedHook);
        if (kDecodeOnWorker) worker_ = std::thread([this] { decodeLoop(); });
        return true;
    }

    ~MixerAudio() override {
        if (!opened_) return;
        {
            std::lock_guard lock(jobsLock_);
            quit_ = true;
        }
        jobsReady_.notify_one();
        if (worker_.joinable()) worker_.join();
        Mix_ChannelFinished(nullptr);  // takes the audio lock: no hook runs after this
        openMixer = nullptr;
        Mix_HaltChannel(-1);
        for (Clip& c : clips_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ClipId load(const std::string& path) override {
        const std::string file = resolve(path);
        if (auto it = byPath_.find(file); it != byPath_.end()) return it->second;
        Mix_Chunk* chunk = decode(file);
        if (!chunk) return 0;
        clips_.push_back({file, chunk, secondsOf(chunk), ++uses_});
        resident_ += chunk->alen;
        const ClipId id = ClipId(clips_.size());
        byPath_[file] = id;
        trim(id);
        return id;
    }

    void loadAsync(const std::string& path, std::function<void(ClipId)> done) override {
        const std::string file = resolve(path);
        auto it = byPath_.find(file);
        const ClipId known = it == byPath_.end() ? 0 : it->second;
        // Answered at once only when nothing is still loading, so answers keep the asking order.
        if (known && pendingLoads_ == 0) {
            done(known);
            return;
        }
        ++pendingLoads_;
        bool first = false;
        {
            std::lock_guard lock(jobsLock_);
            first = jobs_.empty();
            jobs_.push_back({file, known, std::move(done)});
        }
        if (kDecodeOnWorker) jobsReady_.notify_one();
        else if (first) postSlice();
    }

    ChannelId play(ClipId clip, int repeats, const std::string& name, std::function<void()> onEnd) override {
        if (clip <= 0 || clip > ClipId(clips_.size())) return 0;
        Clip& c = clips_[clip - 1];
        if (!c.chunk) {  // dropped from the cache: decode it again
            c.chunk = decode(c.file);
            if (!c.chunk) return 0;
            resident_ += c.chunk->alen;
        }
        c.lastUse = ++uses_;
        // A channel whose clip has ended but whose end report is still on its way stays ours
        // until the report is delivered: taking it now would let a later stop of the ended sound
        // halt this one, and its finished hook could read this play's generation.
        int mix = -1;
        for (int i = 0; i < kChannels && mix < 0; ++i)
            if (!Mix_Playing(i) && !byMix_.count({i, generation_[i].load()})) mix = i;
        if (mix < 0) return 0;  // all busy: the request is dropped like a missing sound
        // The generation moves before the channel starts, so even a clip that ends at once is
        // reported with its own generation.
        const uint32_t gen = ++generation_[mix];
        const ChannelId id = ++lastChannel_;
        plays_[id] = {mix, gen, clip, std::move(onEnd)};
        byMix_[{mix, gen}] = id;
        if (Mix_PlayChannel(mix, c.chunk, std::max(repeats, 1) - 1) < 0) {
            forget(id);
            return 0;
        }
        played_.push_back(name);
        trim(clip);
        return id;
    }

    void stop(ChannelId channel) override {
        auto it = plays_.find(channel);
        if (it == plays_.end()) return;
        const int mix = it->second.mix;
        forget(channel);  // first, so the report the halt causes finds nothing
        Mix_HaltChannel(mix);
    }

    void stopAll() override {
        plays_.clear();
        byMix_.clear();
        Mix_HaltChannel(-1);
    }

    bool playing(ChannelId channel) const override { return plays_.count(channel) != 0; }

    double clipSeconds(ClipId clip) const override {
        return clip > 0 && clip <= ClipId(clips_.size()) ? clips_[clip - 1].seconds : 0;
    }
    size_t clipBytes(ClipId clip) const override {
        return clip > 0 && clip <= ClipId(clips_.size()) && clips_[clip - 1].chunk ? clips_[clip - 1].chunk->alen : 0;
    }

    void keepResident(ClipId clip) override {
        if (clip > 0 && clip <= ClipId(clips_.size())) clips_[clip - 1].resident = true;
    }

    std::vector<std::string> takePlayed() override { return std::exchange(played_, {}); }

    void pauseAll(bool paused) override {
        if (paused) Mix_Pause(-1);
        else Mix_Resume(-1);
    }

private:
    struct Play {
        int mix;
        uint32_t gen;
        ClipId clip;
        std::function<void()> onEnd;
    };
    struct Job {
        std::string file;
        ClipId known;  // already cached when asked for: nothing to decode
        std::function<void(ClipId)> done;
    };
    // A chunk on its way from the worker to the main thread; freed if nobody adopts it.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        ~Decoded() {
            if (chunk) Mix_FreeChunk(chunk);
        }
    };

    // Worker thread: decodes in the order asked and posts each result to the main thread.
    void decodeLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(jobsLock_);
                jobsReady_.wait(lock, [&] { return quit_ || !jobs_.empty(); });
                if (quit_) {
                    SDL_TLSCleanup();  // SDL's per-thread error text, set when a file was missing
                    return;
                }
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            auto decoded = std::make_shared<Decoded>();
            if (!job.known) decoded->chunk = decode(job.file);
            queue_.post([alive = std::weak_ptr<char>(alive_), this, job = std::move(job), decoded]() mutable {
                if (!alive.expired()) adopt(job, *decoded);
            });
        }
    }

    // Main thread, without a worker: decodes the oldest job, then asks for the next slice.
    void postSlice() {
        queue_.post([alive = std::weak_ptr<char>(alive_), this] {
            if (alive.expired() || jobs_.empty()) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            Decoded decoded;
            if (!job.known) decoded.chunk = decode(job.file);
            if (!jobs_.empty()) postSlice();
            adopt(job, decoded);
        });
    }

    // Main thread: files the worker's chunk under its path (or finds the clip already there).
    void adopt(Job& job, Decoded& decoded) {
        --pendingLoads_;
        ClipId id = job.known;
        if (!id) {
            if (auto it = byPath_.find(job.file); it != byPath_.end()) id = it->second;
        }
        if (id && decoded.chunk && !clips_[id - 1].chunk) {
            clips_[id - 1].chunk = std::exchange(decoded.chunk, nullptr);
            resident_ += clips_[id - 1].chunk->alen;
        } else if (!id && decoded.chunk) {
            Mix_Chunk* chunk = std::exchange(decoded.chunk, nullptr);
            clips_.push_back({job.file, chunk, secondsOf(chunk), ++uses_});
            resident_ += chunk->alen;
            id = ClipId(clips_.size());
            byPath_[job.file] = id;
        }
        if (id) trim(id);
        job.done(id);
    }

    struct Clip {
        std::string file;
        Mix_Chunk* chunk;  // nullptr while dropped from the cache
        double seconds;
        uint64_t lastUse;
        bool resident = false;  // never dropped from the cache
    };

    static Mix_Chunk* decode(const std::string& file) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }

    double secondsOf(const Mix_Chunk* chunk) const {
        const double frameBytes = double(SDL_AUDIO_BITSIZE(format_) / 8 * outChannels_);
        return chunk->alen / frameBytes / rate_;
    }

    // Drops least recently played clips until the cache fits its budget, sparing `keep`, the
    // resident clips and
    // every clip a channel still plays (a halted or finished channel no longer holds its chunk).
    void trim(ClipId keep) {
        while (resident_ > budget_) {
            std::vector<bool> busy(clips_.size() + 1, false);
            for (const auto& [id, p] : plays_) busy[p.clip] = true;
            ClipId victim = 0;
            for (ClipId i = 1; i <= ClipId(clips_.size()); ++i) {
                const Clip& c = clips_[i - 1];
                if (!c.chunk || c.resident || i == keep || busy[i]) continue;
                if (!victim || c.lastUse < clips_[victim - 1].lastUse) victim = i;
            }
            if (!victim) return;  // everything left is in use
            Clip& v = clips_[victim - 1];
            resident_ -= v.chunk->alen;
            Mix_FreeChunk(v.chunk);
            v.chunk = nullptr;
        }
    }

    // Audio thread (or inside Mix_HaltChannel): only reads the generation and posts.
    static void finishedHook(int mix) {
        MixerAudio* self = openMixer.load();
        if (!self || mix < 0 || mix >= kChannels) return;
        const uint32_t gen = self->generation_[mix].load();
        self->queue_.post([alive = std::weak_ptr<char>(self->alive_), self, mix, gen] {
            if (!alive.expired()) self->finished(mix, gen);
        });
    }

    void finished(int mix, uint32_t gen) {
        auto it = byMix_.find({mix, gen});
        if (it == byMix_.end()) return;  // stopped by us, or already delivered
        const ChannelId id = it->second;
        auto onEnd = std::move(plays_[id].onEnd);
        forget(id);
        if (onEnd) onEnd();
    }

    void forget(ChannelId id) {
        auto it = plays_.find(id);
        if (it == plays_.end()) return;
        byMix_.erase({it->second.mix, it->second.gen});
        plays_.erase(it);
    }

    std::string resolve(const std::string& path) const { return resolveSoundPath(root_, path); }

    MainQueue& queue_;
    std::string root_;
    bool opened_ = false;
    int rate_ = kRate, outChannels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::thread worker_;
    std::mutex jobsLock_;
    std::condition_variable jobsReady_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    int pendingLoads_ = 0;  // asked of the worker, not yet answered (main thread)
    size_t budget_;
    size_t resident_ = 0;
    uint64_t uses_ = 0;
    std::vector<Clip> clips_;
    std::map<std::string, ClipId> byPath_;
    std::array<std::atomic<uint32_t>, kChannels> generation_{};
    ChannelId lastChannel_ = 0;
    std::map<ChannelId, Play> plays_;
    std::map<std::pair<int, uint32_t>, ChannelId> byMix_;
    std::vector<std::string> played_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // reports queued past our end are dropped
};

}  // namespace

std::unique_ptr<AudioService> makeMixerAudio(MainQueue& queue, const std::string& assetRoot, size_t cacheBytes) {
    auto mixer = std::make_unique<MixerAudio>(queue, assetRoot, cacheBytes);
    if (mixer->open()) return mixer;
    // No sound device: keep the game's timing by ending clips on the clock instead.
    return makeVirtualAudio(queue, assetRoot);
}

}  // namespace engine
