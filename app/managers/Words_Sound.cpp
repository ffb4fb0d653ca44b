#include "managers/Words_Sound.h"

void Words_Sound::loadWordToPlay(const std::string& word) {
    life_.revoke();
    ready = 0;
    wordClip_ = 0;
    instructionChannel_ = wordChannel_ = 0;
    wordName_ = wordSound(word);
    // Without its instruction the word waits for nothing: as if the instruction had just ended.
    const bool instructed = exists_(pathOf(kInstruction));
    if (!instructed) ready = 2;
    if (exists_(pathOf(wordName_)))
        audio_.loadAsync(pathOf(wordName_), life_.bind<engine::ClipId>([this](engine::ClipId c) { wordLoaded(c); }));
    if (instructed)
        audio_.loadAsync(pathOf(kInstruction),
                         life_.bind<engine::ClipId>([this](engine::ClipId c) { instructionLoaded(c); }));
}

void Words_Sound::sayAgain() {
    if (!wordClip_ || !wordChannel_) return;  // not said yet: it is still to come
    audio_.stop(wordChannel_);
    playWord();
}

void Words_Sound::instructionLoaded(engine::ClipId clip) {
    if (!clip) return instructionEnded();  // a damaged instruction holds nothing up
    instructionChannel_ = audio_.play(clip, 1, kInstruction, life_.bind([this] { instructionEnded(); }));
}

void Words_Sound::instructionEnded() {
    instructionChannel_ = 0;
    if (ready == 1) playWord();
    else ready = 2;
}

void Words_Sound::wordLoaded(engine::ClipId clip) {
    if (!clip) return;
    wordClip_ = clip;
    if (ready == 2 && !(instructionChannel_ && audio_.playing(instructionChannel_))) playWord();
    else ready = 1;
}

void Words_Sound::playWord() {
    if (wordClip_) wordChannel_ = audio_.play(wordClip_, 1, wordName_, {});
}
