// The sound manager's rules: which channel a request goes to, what it cuts off, and when
// callbacks run.
#include "managers/PlayGenericSound.h"

#include <utility>

namespace {
const char* const kTryAgain = "Tryagain";
const char* const kEndLevel = "endLevel";
}  // namespace

PlayGenericSound::PlayGenericSound(engine::AudioService& audio, engine::Random& random, engine::MainQueue& queue,
                                   Exists exists)
    : audio_(audio), random_(random), queue_(queue), exists_(std::move(exists)) {
    // Held in memory from the start, so praise and the jingle never wait for a load.
    for (const auto& n : builtInNames())
        if (exists_(pathOf(n))) {
            builtIn_[n] = audio_.load(pathOf(n));
            audio_.keepResident(builtIn_[n]);
        }
}

std::vector<std::string> PlayGenericSound::builtInNames() {
    std::vector<std::string> names{kTryAgain, kEndLevel, "sumPlusCoin"};
    for (int i = 0; i < kCommonPraises; ++i) names.push_back("CC" + std::to_string(i));
    for (int j = 0; j < kTitlePraises; ++j) names.push_back("title" + std::to_string(j));
    return names;
}

std::string PlayGenericSound::pathOf(const std::string& name) { return "GeneralAssets/audio/" + name + ".mp3"; }

void PlayGenericSound::load(const std::string& name, Slot& slot, bool newestOnly,
                            std::function<void(engine::ClipId)> done) {
    const int request = ++slot.requests;
    const int epoch = slot.epoch;
    const std::string path = pathOf(name);
    auto wanted = [this, &slot, request, epoch, newestOnly] {
        if (slot.epoch != epoch) return false;                 // stopped while loading
        return !newestOnly || slot.requests == request;        // else a newer request replaces it
    };
    queue_.post(life_.bind([this, wanted, path, done = std::move(done)] {
        if (!wanted()) return;
        audio_.loadAsync(path, life_.bind<engine::ClipId>([wanted, done](engine::ClipId clip) {
            if (clip && wanted()) done(clip);
        }));
    }));
}

void PlayGenericSound::cancelLoads(Slot& slot) { ++slot.epoch; }

bool PlayGenericSound::heard(const Slot& slot) const { return slot.channel && audio_.playing(slot.channel); }

void PlayGenericSound::stopSlot(Slot& slot) {
    if (slot.channel) audio_.stop(slot.channel);
    slot.channel = 0;
    slot.name.clear();
}

void PlayGenericSound::playBuiltIn(const std::string& name, std::function<void()> onEnd) {
    auto it = builtIn_.find(name);
    if (it == builtIn_.end() || !it->second) return;
    const engine::ChannelId ch = audio_.play(it->second, 1, name, std::move(onEnd));
    if (name == kEndLevel) endLevelChannel_ = ch;
}

// --- background loop ---------------------------------------------------------------------------

void PlayGenericSound::PlayBackGroundSound(const std::string& name) {
    if (!exists_(pathOf(name))) return;  // the loop playing now goes on
    load(name, background_, true, [this, name](engine::ClipId clip) {
        if (background_.channel) audio_.stop(background_.channel);
        background_.channel = audio_.play(clip, kBackgroundRepeats, name, {});
        background_.name = name;
    });
}

void PlayGenericSound::silenceBackground() {
    cancelLoads(background_);
    stopSlot(background_);
}

void PlayGenericSound::killSoundBack() {
    // Only what plays stops: a loop asked for just before (the back key's "backSound" ahead of
    // the game's destroy) still starts.
    stopSlot(background_);
}

// --- voice -------------------------------------------------------------------------------------

void PlayGenericSound::PlaySoundNow(const std::string& name) {
    if (name == kTryAgain) {
        // Never cuts the voice, and only the global stop stops it.
        playBuiltIn(name);
        return;
    }
    if (!exists_(pathOf(name))) return;
    load(name, voice_, true, [this, name](engine::ClipId clip) {
        if (voice_.channel) audio_.stop(voice_.channel);
        // The channel number is known only after play returns; the end report reads it from here.
        auto channel = std::make_shared<engine::ChannelId>(0);
        voice_.channel = *channel = audio_.play(clip, 1, name, life_.bind([this, channel] { voiceEnded(*channel); }));
        voice_.name = name;
    });
}

void PlayGenericSound::PlayEffect(const std::string& name) {
    if (builtIn_.count(name)) playBuiltIn(name);
    else PlaySoundNow(name);
}

void PlayGenericSound::voiceEnded(engine::ChannelId channel) {
    if (channel != voice_.channel) return;
    voice_.channel = 0;
    voice_.name.clear();
    if (pending_) {
        pending_ = false;
        PlaySoundNow(pendingName_);
    }
}

void PlayGenericSound::PlayTwoSounds(const std::string& first, const std::string& second) {
    pendingName_ = second;
    pending_ = true;
    PlaySoundNow(first);
}

void PlayGenericSound::ResetSound() {
    stopSlot(voice_);  // a load in flight still plays; the pending second sound stays pending
}

void PlayGenericSound::forgetPendingSound() {
    pending_ = false;
    pendingName_.clear();
}

void PlayGenericSound::dropLoadsInFlight() {
    cancelLoads(background_);
    cancelLoads(voice_);
    cancelLoads(callbackSound_);
}

// --- callback sound ----------------------------------------------------------------------------

void PlayGenericSound::PlaySoundNowWithFuncBack(const std::string& name, std::function<void()> callback) {
    // A missing file must not even replace the callback of a sound already playing.
    if (!exists_(pathOf(name))) return;
    callback_ = std::move(callback);
    load(name, callbackSound_, false, [this, name](engine::ClipId clip) {
        if (heard(callbackSound_)) return;  // the new callback runs when that one ends
        auto channel = std::make_shared<engine::ChannelId>(0);
        callbackSound_.channel = *channel =
            audio_.play(clip, 1, name, life_.bind([this, channel] { callbackEnded(*channel); }));
        callbackSound_.name = name;
    });
}

void PlayGenericSound::callbackEnded(engine::ChannelId channel) {
    if (channel != callbackSound_.channel) return;
    callbackSound_.channel = 0;
    callbackSound_.name.clear();
    // Taken out first: the callback may start the next callback sound with a callback of its own.
    if (auto f = std::exchange(callback_, {})) f();
}

void PlayGenericSound::ResetSoundWithFunBack() {
    cancelLoads(callbackSound_);
    stopSlot(callbackSound_);
    callback_ = {};
}

// --- built-in effects ----------------------------------------------------------------------------

void PlayGenericSound::playEndLevel(std::function<void()> callback) {
    endLevelCallback_ = std::move(callback);
    auto channel = std::make_shared<engine::ChannelId>(0);
    playBuiltIn(kEndLevel, life_.bind([this, channel] {
        // Only the newest jingle runs the one remembered callback.
        if (*channel != endLevelChannel_) return;
        endLevelChannel_ = 0;
        if (auto f = std::exchange(endLevelCallback_, {})) f();
    }));
    *channel = endLevelChannel_;
}

void PlayGenericSound::commentGood() {
    const double r = random_.random();
    if (r > kTitleShare)
        playBuiltIn("CC" + std::to_string(int(random_.random() * kCommonPraises)));
    else
        playBuiltIn("title" + std::to_string(int(random_.random() * kTitlePraises)));
}

// --- global stop and automation -----------------------------------------------------------------

void PlayGenericSound::stopAll() {
    audio_.stopAll();
    // The channels stay as they are: stopping them again does nothing, and the next request on
    // each replaces them as usual. Loads still in flight would start after the stop; drop them,
    // and a letter queued behind an instruction must not follow the next voice on another screen.
    dropLoadsInFlight();
    forgetPendingSound();
    callback_ = {};
    endLevelCallback_ = {};
    endLevelChannel_ = 0;
}

PlayGenericSound::Channels PlayGenericSound::channels() const {
    auto name = [this](const Slot& s) { return heard(s) ? s.name : std::string(); };
    return {name(background_), name(voice_), name(callbackSound_)};
}

engine::Value PlayGenericSound::sounds() const {
    const Channels c = channels();
    engine::Value v;
    v.set("background", c.background);
    v.set("voice", c.voice);
    v.set("callback", c.callback);
    return v;
}
