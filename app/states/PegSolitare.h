// Peg solitaire (screen 15): 32 balls on the cross of 33 holes; a ball jumps over a ball into a
// hole two places away and the ball jumped over goes. The rules live in PegSolitareRules; this
// class wires them to the 49 cells, the two counts in the system font, storage and the alerts,
// every callback bound to its lifetime.
#pragma once
#include <memory>
#include <vector>

#include "engine/Nodes.h"
#include "interfaces/Istate.h"
#include "states/PegSolitareRules.h"

class Game;
class PegSolitareOnePeg;

class PegSolitare : public engine::Node, public Istate {
public:
    explicit PegSolitare(Game& game);
    ~PegSolitare() override;

    void startNewGame();
    void checkIfGameOver();
    void update() override {}
    void destroy() override;

    PegSolitareRules rules;
    std::vector<PegSolitareOnePeg*> cells;  // row by row, 49 once the atlas is there
    engine::SystemText* scoreText = nullptr;
    engine::SystemText* topScoreText = nullptr;

    bool built() const { return !cells.empty(); }
    bool ended() const { return ended_; }

private:
    void backgroundArrived(std::shared_ptr<engine::Texture> picture);
    void atlasArrived(std::shared_ptr<engine::TextureAtlas> atlas);
    void tapCell(int xx, int yy);
    void showBoard();
    void showNumbers();

    Game& game_;
    std::shared_ptr<engine::Texture> backgroundTexture_;
    std::shared_ptr<engine::TextureAtlas> atlas_;
    float boardLeft_ = 0, boardTop_ = 0, cell_ = 0, gap_ = 0;
    bool ended_ = false;  // an end alert is up: the board waits for it
};
