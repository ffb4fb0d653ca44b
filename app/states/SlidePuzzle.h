// The sliding puzzle (screen 13): numbered pieces in a frame with one empty place, shown in order
// until the first tap shuffles them; four levels, each chosen by its button or reached by solving
// the one before. The rules live in SlidePuzzleRules; this class places the pieces in stage
// pixels, runs the shuffle one move every 100 ms and opens the alerts, every callback bound to
// its lifetime.
#pragma once
#include <vector>

#include "engine/Nodes.h"
#include "states/SlidePuzzleRules.h"
#include "states/StagedScreen.h"

class SlidePuzzle : public StagedScreen {
public:
    explicit SlidePuzzle(Game& game);
    ~SlidePuzzle() override;

    void nextLevel();

    SlidePuzzleRules rules;
    // Per piece, its home corner and its current corner in stage pixels.
    std::vector<float> peacesX, peacesY, peacesXNow, peacesYNow;
    std::vector<engine::Button*> pieces;        // made when first needed, reused by every level
    std::vector<engine::Button*> levelButtons;  // "6", "12", "15", "19"
    float side() const { return side_; }

private:
    void buildPieces() override;
    void release() override;
    void setUpBoard(int level);
    void markLevel();  // places the level buttons, the one in play marked
    engine::Button* piece(int index);
    void placePiece(int index);
    void tapPiece(int index);
    void shuffleMove(unsigned board);
    void solved();

    engine::Image* wallLeft_ = nullptr;
    engine::Image* wallRight_ = nullptr;
    engine::Quad* boardBack_ = nullptr;
    float side_ = 0, boardLeft_ = 0, boardTop_ = 0;
    unsigned board_ = 0;  // serial of the board set up last: a shuffle step due for an older one stops
};
