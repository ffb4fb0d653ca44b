// The sentence builder (screen 10): three word cards lie in a tray; the child drags them into the
// three places above and taps the check button. The sentence is read aloud as it lies, right to
// left, then judged: a right one pays coins and the next follows, six make a level. The rules
// live in SentencesRules; this class wires them to nodes, touches, timers and sounds.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "states/CoinGameScreen.h"
#include "states/SentencesRules.h"

class Sentences : public CoinGameScreen {
public:
    explicit Sentences(Game& game);
    // The bubbles rise for as long as the screen is up; a dragged card follows the finger.
    bool needsFrames() const override { return built(); }

    void flyCoinsEndLevel();

    SentencesRules rules;
    // The card being dragged (0..2) while allowMove is true.
    int partNowMove = 0;
    bool allowMove = false;

    // A recording that is missing is skipped after this pause; one that never reports its end
    // is given up after the longest a word may take.
    static constexpr double kMissingWordPauseMs = 400;
    static constexpr double kWordGiveUpMs = 4000;
    static constexpr double kCoinsAfterMs = 1000;
    static constexpr float kReadGrow = 1.15f;  // the card being read, against its width

    engine::Image* card(int k) const { return cards_[size_t(k)]; }
    engine::Image* place(int p) const { return places_[size_t(p - 1)]; }
    engine::Quad* backdrop() const { return backdrop_; }
    bool dealt() const { return dealt_; }

private:
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;

    void loadImageAtlas();
    void setWordsImages();
    void paintBackground();
    void cardTouched(int k, const engine::TouchEvent& e);
    void letGo(int k);  // the finger leaves card k before it snapped
    void settle(engine::Image& card);
    void tapCheck();
    void playWord();
    void showReading(const std::string& word);  // "" for none
    void wordEnded(unsigned step);
    void judge();
    void chainEnded();
    void moveBubbles();
    void light(int place);
    double nowSeconds() const;

    struct Bubble {
        engine::Image* image = nullptr;
    };
    engine::Quad* backdrop_ = nullptr;
    std::array<engine::Image*, 3> places_{};
    std::array<engine::Image*, 3> cards_{};
    std::vector<engine::Image*> bubbles_;
    engine::Button* check_ = nullptr;
    engine::Button* speaker_ = nullptr;  // says the instructions again
    std::shared_ptr<engine::TextureAtlas> ta_;  // the current set's atlas
    engine::Point finger_{};
    int dragTouch_ = -1;
    int lit_ = 0;
    unsigned sentence_ = 0;   // serial of the sentence asked for last: a late atlas finds it moved on
    unsigned wordStep_ = 0;   // serial of the word being read: a late end or give-up finds it moved on
    bool dealt_ = false;
};
