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
    // A tap on the window or beside it, anywhere but on a tile, says the word again.
    auto* around = add<engine::Quad>(W, H);
    around->name = "aroundWindow";
    around->alpha = 0;
    auto* panel = add<engine::Image>(maze.atlasTex("window"));
    panel->name = "window";
    onTouch = lifetime().bind<const engine::TouchEvent&>([this, around, panel](const engine::TouchEvent& e) {
        const bool empty = e.target == around || e.target == panel;  // a tile's touch bubbles up too
        if (e.phase == engine::TouchPhase::Began && empty && manW && !manW->rules.finished()) manW->sayTheWordAgain();
    });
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

void MazeWords::setWordsArray() {
    // The word in the window, or prepared for the next barrier, is not dealt again right after.
    wordsThisLevel = MazeWordsRules::poolFor(level, collection.wordsCollection, manW ? manW->rules.wordNum : -1);
}
