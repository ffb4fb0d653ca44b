// The rules of the brick breaker as plain state: dealing a board from the layout table, the
// ball's flight against walls, paddle and blocks, block hits and their cool-down, the paddle's
// deafness after a launch or a hit, the six-ball pool and the question and clearing stops. All
// sizes are fractions of the stage, computed from W and H; speeds are pixels per frame. Random
// draws come in from the caller; the screen turns the events of a step into nodes and sounds.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct BreakingBreaksRules {
    using Random = std::function<double()>;  // uniform in [0, 1)

    static constexpr int kDeafFrames = 30;   // the paddle ignores the ball after a launch or a hit
    static constexpr int kCoolDown = 30;     // a block ignores the ball after a hit
    static constexpr int numberOfBalls = 5;  // spares beside the ball in play
    static constexpr int kPool = numberOfBalls + 1;
    static constexpr double kQuestionChance = 0.37;

    BreakingBreaksRules(float W, float H);

    const float W, H;
    const float ballSpeed, ballSpeedFast, ballWH, theBaseW, theBaseH, theBaseY;
    const float blockWH, leftWall, rightWall;

    struct Block {
        std::string kind;  // look letter and hits still needed, "L3"
        float x = 0, y = 0;
        int coolDown = 0;
        bool shown = false;
        bool question() const { return kind == "Q1"; }
        int hits() const { return kind.size() == 2 ? kind[1] - '0' : 0; }
    };
    std::vector<Block> blocks;  // the first howManyBlocks are the board; the list only grows
    int howManyBlocks = 0;
    int counterRemainBlocks = 0;
    int layout = -1;

    float ballX = 0, ballY = 0, ballXSpeed = 0, ballYSpeed = 0;
    float theBaseX = 0;
    bool allowMove = false;
    bool allowTouchBase = true;
    int touchBaseTimer = 0;
    bool ballFelt = false;
    int counterBall = 0;
    bool firstTImeInstruction = true;
    float smokeDirection = 0;

    // Centre of the cell in row r and column c.
    float cellX(int c) const;
    float cellY(int r) const;

    // Deals a board: a layout, each block's kind and place. A board with nothing breakable is
    // dealt again, since it could never be cleared.
    void dealBoard(const Random& random);
    // One deal, as it comes (may leave nothing breakable).
    void dealOnce(const Random& random);

    // The ball waits on the paddle for a launch, with the launch velocity.
    void ballOnPaddle();
    // A finger went down while the ball waits.
    void launch();
    // A touch at stage x while the ball flies: the paddle goes there if x lies between the walls.
    bool movePaddle(float x);

    struct Step {
        bool droppedOut = false;  // the ball left the screen at the bottom: lose it in 1 s
        bool topEdge = false;
        bool paddleHit = false;
        std::vector<int> blocksHit;  // in index order
        bool question = false;       // a question block was hit: the ball stopped
        bool cleared = false;        // the last breakable block broke (not a question)
    };
    // The per-frame step; does nothing unless the ball flies.
    Step step();

    // 1 s after a drop out: one more ball of the pool lost, the ball waits. True when the pool is
    // spent (all six lost); then refill() starts the pool again on the same board.
    bool loseBall();
    void refill();

    int blockCount() const { return howManyBlocks; }

private:
    void bounceBySign();
    void hitBlock(size_t i, Step& s);
};
