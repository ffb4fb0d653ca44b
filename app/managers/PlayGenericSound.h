// Placeholder sound manager: records the names asked for until real playback lands.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

class PlayGenericSound {
public:
    explicit PlayGenericSound(engine::Engine& engine) : engine_(engine) {}
    void PlayBackGroundSound(const std::string& name) { asked.push_back(name); }
    void killSoundBack() {}
    void PlaySoundNow(const std::string& name) { asked.push_back(name); }
    void PlayTwoSounds(const std::string& first, const std::string& second) {
        asked.push_back(first);
        asked.push_back(second);
    }
    void ResetSound() {}
    void PlaySoundNowWithFuncBack(const std::string& name, std::function<void()>) { asked.push_back(name); }
    void ResetSoundWithFunBack() {}
    void playEndLevel(std::function<void()>) { asked.push_back("endLevel"); }
    void commentGood() { asked.push_back("CC0"); }
    void stopAll() {}
    engine::Value sounds() const { return engine::ValueMap{}; }
    std::vector<std::string> asked;

private:
    engine::Engine& engine_;
};
