// The word player: the spoken instruction "writeTheWord", then the recording of one word of the
// list, never overlapping; the word alone again on request. Both go straight to the audio output,
// outside the sound manager, so its stops do not cut them; the shell's stop-all does. Clips are
// loaded fresh for each request. Without the instruction's recording the word is said alone.
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/Lifetime.h"
#include "engine/Services.h"

class Words_Sound {
public:
    using Exists = std::function<bool(const std::string& path)>;
    Words_Sound(engine::AudioService& audio, Exists exists) : audio_(audio), exists_(std::move(exists)) {}

    // `word` is the word's number in decimal. Returns at once; the sound follows. A new request
    // drops whatever of an earlier one has not started yet.
    void loadWordToPlay(const std::string& word);
    // The current word once more, alone, from its start. Until it has been said the first time
    // nothing changes: it comes as asked, once.
    void sayAgain();

    // 0 at the start of a request; 1 when the word's clip has loaded while the instruction had
    // not ended; 2 when the instruction ended before the word's clip had loaded.
    int ready = 0;

    // What has not started yet never will (the screen is left).
    void cancel() { life_.revoke(); }

    static std::string wordSound(const std::string& word) { return "Words_Audio/" + word; }
    static constexpr const char* kInstruction = "writeTheWord";
    static std::string pathOf(const std::string& name) { return "GeneralAssets/audio/" + name + ".mp3"; }

private:
    void instructionLoaded(engine::ClipId clip);
    void instructionEnded();
    void wordLoaded(engine::ClipId clip);
    void playWord();

    engine::AudioService& audio_;
    Exists exists_;
    std::string wordName_;
    engine::ClipId wordClip_ = 0;
    engine::ChannelId instructionChannel_ = 0, wordChannel_ = 0;
    engine::Lifetime life_;  // one request's callbacks
};
