// The maze game (screen 2): the child steers a skater on roller skates through a maze by dragging
// a finger, builds a word at every barrier met on the way, and at the flag the skater dances and
// coins fly in; after the reward a finer maze follows. The board is MazeDisplay, the word window
// MazeWords; the rules are MazeRules, MazeWalker and MazeWordsRules.
#pragma once
#include "states/CoinGameScreen.h"
#include "states/MazeRules.h"

class MazeDisplay;
class MazeWords;

class Maze : public CoinGameScreen {
public:
    explicit Maze(Game& game);
    // The skater's dance at the finish.
    bool needsFrames() const override;

    void moveCenterMazeWords();  // a barrier met: the word window drops in and speaks its word
    void moveDownWords();        // a word built: the window slides away, the skater may go on
    void flyCoinsEndLevel();     // at the flag: the coins and the jingle, then the reward

    // A region of the maze's atlas, for the board and the window.
    engine::TextureRegion atlasTex(const std::string& name) const { return tex(name); }

    Game& game;
    MazeDisplay* mazeDis = nullptr;
    MazeWords* mazeWords = nullptr;
    double mazeDifficulty = MazeRules::kStartDifficulty;
    int howManyCoinsForThatEndLEvel = 0;

private:
    void backgroundReady() override;
    void buildPieces() override;
    void startLevel() override;
    void tick() override;
    void release() override;
};
