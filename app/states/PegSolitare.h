// Peg solitaire (screen 15): 32 balls on the cross of 33 holes; a ball jumps over a ball into a
// hole two places away and the ball jumped over goes. The rules live in PegSolitareRules; this
// class wires them to the 49 cells, the two counts in the system font, storage and the alerts,
// every callback bound to its lifetime.
#pragma once
#include <vector>

#include "engine/Nodes.h"
#include "states/PegSolitareRules.h"
#include "states/StagedScreen.h"

class PegSolitareOnePeg;

class PegSolitare : public StagedScreen {
public:
    explicit PegSolitare(Game& game);
    ~PegSolitare() override;

    void startNewGame();
    void checkIfGameOver();

    PegSolitareRules rules;
    std::vector<PegSolitareOnePeg*> cells;  // row by row, 49 once the atlas is there
    engine::SystemText* scoreText = nullptr;
    engine::SystemText* topScoreText = nullptr;

    bool ended() const { return ended_; }

private:
    void buildPieces() override;
    void release() override;
    void tapCell(int xx, int yy);
    void showBoard();
    void showNumbers();

    float boardLeft_ = 0, boardTop_ = 0, cell_ = 0, gap_ = 0;
    bool ended_ = false;  // an end alert is up: the board waits for it
};
