/*
 * Holds the two loudness levels in per cent, accepts only the listed steps, and passes both to the
 * sound manager together whenever either changes. open() must come first for a change to be stored
 * or heard.
 */
#include "MainP/SoundSettings.h"

#include <algorithm>
#include <cmath>

#include "Objects/SaveRetriveLocalStorage.h"
#include "managers/PlayGenericSound.h"

bool SoundSettings::isStep(int percent) { return std::find(kSteps.begin(), kSteps.end(), percent) != kSteps.end(); }

// The range is tested before the cast, since converting a double that int cannot hold is
// undefined. 50 passes, 50.5 fails the floor test and 30 is no step.
bool SoundSettings::storable(const engine::Value& v) {
    if (!v.isNumber()) return false;
    const double d = v.asReal();
    return d >= 0 && d <= kFull && d == std::floor(d) && isStep(int(d));
}

void SoundSettings::open(SaveRetriveLocalStorage& storage, PlayGenericSound& sound, bool mute) {
    storage_ = &storage;
    sound_ = &sound;
    const auto stored = [&](const char* key) {
        const int v = storage.readObject(key);
        return isStep(v) ? v : kFull;
    };
    music_ = stored(kMusicKey);
    voice_ = stored(kVoiceKey);
    // Only the manager gets the zeros; music_ and voice_ keep the stored levels, so the next
    // accepted change applies both and ends the silence.
    if (mute) sound.setVolumes(0, 0);
    else apply();
}

void SoundSettings::apply() {
    if (sound_) sound_->setVolumes(music_ / 100.0, voice_ / 100.0);
}

bool SoundSettings::setMusic(int percent) {
    if (!isStep(percent)) return false;
    music_ = percent;
    if (storage_) storage_->writeObject(percent, kMusicKey);
    apply();
    return true;
}

bool SoundSettings::setVoice(int percent) {
    if (!isStep(percent)) return false;
    voice_ = percent;
    if (storage_) storage_->writeObject(percent, kVoiceKey);
    apply();
    return true;
}
