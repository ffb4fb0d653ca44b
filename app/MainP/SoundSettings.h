// The sound settings of the parents' corner: the music's loudness and that of the voice and the
// effects, each in steps from off to full, kept in storage ("musicVolume", "voiceVolume", in per
// cent) and handed to the sound manager at start and at every change. --mute starts a run silent
// and leaves what is stored as it was. Main thread only.
#pragma once
#include <array>

#include "engine/Value.h"

class SaveRetriveLocalStorage;
class PlayGenericSound;

class SoundSettings {
public:
    static constexpr std::array<int, 5> kSteps = {0, 25, 50, 75, 100};  // per cent
    static constexpr int kFull = 100;
    static constexpr const char* kMusicKey = "musicVolume";
    static constexpr const char* kVoiceKey = "voiceVolume";

    // Reads the stored levels (full where none, or where the stored one is not a step) and
    // applies them, or silence when muted.
    void open(SaveRetriveLocalStorage& storage, PlayGenericSound& sound, bool mute);

    int music() const { return music_; }
    int voice() const { return voice_; }
    // A new level, written and applied at once; a level that is not a step is refused.
    bool setMusic(int percent);
    bool setVoice(int percent);

    static bool isStep(int percent);
    // Whether a stored value is one of the steps (the store keeps anything else aside).
    static bool storable(const engine::Value& v);

private:
    void apply();
    SaveRetriveLocalStorage* storage_ = nullptr;
    PlayGenericSound* sound_ = nullptr;
    int music_ = kFull, voice_ = kFull;
};
