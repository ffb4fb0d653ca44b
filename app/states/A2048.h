// 2048 (screen 14): the child swipes the 4 x 4 board and equal tiles join. The rules live in
// A2048Rules; this class reads the swipes off a white rectangle that covers the stage, slides the
// tiles with short tweens, keeps the record in storage and opens the help and game-over alerts.
// Every callback it hands out is bound to its lifetime.
#pragma once
#include <array>
#include <memory>

#include "engine/Nodes.h"
#include "states/A2048Rules.h"
#include "states/StagedScreen.h"

class A2048 : public StagedScreen {
public:
    static constexpr const char* kTopScoreKey = "A2048TopScore";
    static constexpr double kSlideSeconds = 0.09;

    explicit A2048(Game& game);

    // A new game: score 2, an empty board, two new tiles; the record stays.
    void playAgain();

    A2048Rules rules;
    bool moved = false;
    bool allowTouch = false;

    // The tile image of a cell (its texture names the value, "99" when empty).
    engine::Image* tile(int row, int column) const { return tiles_[size_t(row)][size_t(column)]; }
    engine::Image* scoreImage() const { return scoreImage_; }
    engine::Image* topScoreImage() const { return topScoreImage_; }
    bool sliding() const { return sliding_ > 0; }

private:
    void buildPieces() override;
    void release() override;
    void onTouch(const engine::TouchEvent& e);
    void handleSwipe(A2048Rules::Direction d);
    void placeNewTile();
    void showBoard();
    void slide(const A2048Rules::Board& before, const A2048Rules::SwipeResult& r);
    void endSlide();
    void showScores();
    void gameOver();
    engine::TextureRegion tileTexture(int value) const;

    A2048Rules::Layout layout_;
    engine::Quad* background_ = nullptr;
    std::array<std::array<engine::Image*, A2048Rules::kSize>, A2048Rules::kSize> tiles_{};
    engine::Node* sliders_ = nullptr;  // tiles on their way during a slide
    engine::Image* scoreImage_ = nullptr;
    engine::Image* topScoreImage_ = nullptr;
    engine::Point downAt_{};
    int touchId_ = -1;    // the finger that reads a swipe; others are ignored
    unsigned sliding_ = 0;  // serial of the slide under way, 0 when the board is still
    unsigned slides_ = 0;
};
