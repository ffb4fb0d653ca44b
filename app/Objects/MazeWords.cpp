/*
 * Builds the word window in one go: the panel, the sound player, the pool of words, then the
 * letters on top. ManageWords receives this window, so the player and the pool are set up before
 * it is made.
 */
#include "Objects/MazeWords.h"

#include "MainP/Game.h"
#include "managers/ManageWords.h"
#include "managers/MazeWordsRules.h"
#include "managers/Words_Sound.h"
#include "states/Maze.h"

namespace {
constexpr float kWindowW = 0.55f, kWindowRatio = 0.67324f;  // of W; height for width
}  // namespace

MazeWords::MazeWords(Maze& maze) : maze(maze) {
    name = "mazeWords";
    const float W = maze.game.stageW, H = maze.game.stageH;
    auto* panel = add<engine::Image>(maze.atlasTex("window"));
    panel->name = "window";
    panel->touchable = false;
    panel->setSize(kWindowW * W, kWindowW * kWindowRatio * W);
    panel->x = (W - panel->width()) / 2;
    panel->y = (H - panel->height()) / 2;
    words();
}

// Defined here, where Words_Sound is a complete type, as its unique_ptr needs in order to delete
// it.
MazeWords::~MazeWords() = default;

void MazeWords::words() {
    totalFailed = 0;
    wordsThisLevel.clear();
    auto& engine = maze.game.engine;
    wordSound = std::make_unique<Words_Sound>(engine.audio,
                                              [&assets = engine.assets](const std::string& p) { return assets.exists(p); });
    setWordsArray();
    startWords();
}

void MazeWords::startWords() { manW = add<ManageWords>(*this); }

void MazeWords::setWordsArray() { wordsThisLevel = MazeWordsRules::poolFor(level, collection.wordsCollection); }
