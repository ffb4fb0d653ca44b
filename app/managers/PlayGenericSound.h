// The game's sound manager: one background loop, one voice for spoken one-shots (a new one cuts
// the old), one sound that calls back when it has ended, and built-in effects (praise, the
// end-level jingle, "Tryagain") that play over everything from memory. Game owns the one
// instance as `playSound`; main thread only. Loads complete through the engine's queue, so
// requests made in one frame take effect at the next drain, in the order they were made.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/Lifetime.h"
#include "engine/MainQueue.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Value.h"

class PlayGenericSound {
public:
    // Tells whether an installed asset file exists (a path below the asset root).
    using Exists = std::function<bool(const std::string& path)>;

    explicit PlayGenericSound(engine::Engine& engine)
        : PlayGenericSound(engine.audio, engine.random, engine.queue,
                           [&assets = engine.assets](const std::string& path) { return assets.exists(path); }) {}
    // The parts the manager uses, for tests and benchmarks that run without a whole Engine.
    PlayGenericSound(engine::AudioService& audio, engine::Random& random, engine::MainQueue& queue, Exists exists);

    PlayGenericSound(const PlayGenericSound&) = delete;
    PlayGenericSound& operator=(const PlayGenericSound&) = delete;

    // Makes the named sound the background loop (400 times in a row); the newest request wins.
    void PlayBackGroundSound(const std::string& name);
    // Stops the loop that plays; a loop still loading starts all the same.
    void killSoundBack();
    // Stops the loop and drops any still loading: a screen that wants silence behind it.
    void silenceBackground();
    // A spoken one-shot on the voice; "Tryagain" plays from memory on a channel of its own.
    void PlaySoundNow(const std::string& name);
    // First on the voice; second when the voice next plays to its end.
    void PlayTwoSounds(const std::string& first, const std::string& second);
    void ResetSound();  // stops the voice that plays; a voice still loading plays all the same
    // The second sound of a pair is dropped (a screen is left: it belongs to that screen).
    void forgetPendingSound();
    // Nothing asked for so far starts any more (going to the background; the global stop).
    void dropLoadsInFlight();
    // Plays the sound and runs callback when it has played to its end; while one such sound
    // plays, a new request only replaces the callback.
    void PlaySoundNowWithFuncBack(const std::string& name, std::function<void()> callback);
    void ResetSoundWithFunBack();  // stops the callback sound; its callback never runs
    void playEndLevel(std::function<void()> callback);
    // A short effect from memory ("sumPlusCoin") over everything: the voice and a pair waiting
    // on it go on. A sound that is not held in memory plays as PlaySoundNow would.
    void PlayEffect(const std::string& name);
    void commentGood();  // one random praise: "CC0".."CC4" nine times in ten, else "title0".."title7"
    // The global stop: every sound on every channel, no end reported, nothing still loading starts.
    void stopAll();

    // What is heard on the three channels ("" for none). A channel the global stop silenced, or
    // a loop that has run out, still counts as present for the rules but is not heard.
    struct Channels {
        std::string background, voice, callback;
    };
    Channels channels() const;
    // The same for the automation `state` line: {"background": ..., "voice": ..., "callback": ...}
    engine::Value sounds() const;

    // "GeneralAssets/audio/" + name + ".mp3"
    static std::string pathOf(const std::string& name);
    // The effects held in memory from the start: "Tryagain", "endLevel" and the praises.
    static std::vector<std::string> builtInNames();

    static constexpr int kBackgroundRepeats = 400;
    static constexpr double kTitleShare = 0.1;  // the rarer praise comes when r is at most this
    static constexpr int kCommonPraises = 5, kTitlePraises = 8;

private:
    struct Slot {
        engine::ChannelId channel = 0;
        std::string name;
        int requests = 0;  // loads asked for so far
        int epoch = 0;     // moved on by a stop: loads asked for before it are dropped
    };

    // Starts the load of a resolved file; done(clip) runs at the next drain unless the slot was
    // stopped meanwhile or, with newestOnly, a newer request came in (the loop and the voice: of
    // several asked for in one frame only the last is heard, the others would be cut at once).
    // The callback sound completes every request in turn: an earlier one may still be the sound
    // that plays, with the newest callback.
    void load(const std::string& name, Slot& slot, bool newestOnly, std::function<void(engine::ClipId)> done);
    void cancelLoads(Slot& slot);
    bool heard(const Slot& slot) const;
    void stopSlot(Slot& slot);
    void voiceEnded(engine::ChannelId channel);
    void callbackEnded(engine::ChannelId channel);
    void playBuiltIn(const std::string& name, std::function<void()> onEnd = {});

    engine::AudioService& audio_;
    engine::Random& random_;
    engine::MainQueue& queue_;
    Exists exists_;

    std::map<std::string, engine::ClipId> builtIn_;
    Slot background_, voice_, callbackSound_;
    std::string pendingName_;
    bool pending_ = false;
    std::function<void()> callback_;
    std::function<void()> endLevelCallback_;
    engine::ChannelId endLevelChannel_ = 0;
    engine::Lifetime life_;
};
