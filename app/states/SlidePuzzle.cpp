/*
 * Puts a sliding puzzle on the stage and turns taps into moves. The base class loads the pictures
 * and then calls buildPieces(), which makes the walls, the board and the level buttons. Each new
 * board goes through setUpBoard(), which resets `rules` first and then derives the pixel layout
 * from it. A tap asks `rules` what happened, and only the piece that moved is placed again.
 * Shuffle steps run on a timer and carry the serial `board_`, so they stop once another board is
 * set up.
 */
#include "states/SlidePuzzle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<SlidePuzzle>({
    .id = Game::SLIDEPUZZLE,
    .menuButton = "slidePuzzle",
});

// Part of the stored data: with another spelling, an earlier win would no longer be found and the
// help would open again.
constexpr const char* kPlayedKey = "slidePuzzlePlayes";
constexpr int kPlayed = 99;
const std::string kDir = "/GeneralAssets/" + std::string(slidepuzzle::kDir);

constexpr float kBoxOfW = 0.8f, kBoxOfH = 0.78f, kBoardTop = 0.11f;
constexpr float kButtonOfH = 0.07f, kButtonGap = 0.2f;  // the gap as a part of a button's side
constexpr float kButtonsLeft = 1.0f / 20;               // of the width, before the first gap
// The level in play: its button a little larger, the others a little faded.
constexpr float kMarkGrow = 0.2f, kOtherLevelAlpha = 0.6f;
// The first of the 41 moves is made at once and the other 40 each wait this long, so a shuffle
// takes about 4 seconds.
constexpr double kShuffleMs = 100;
const engine::Color kBoardColour = engine::Color::rgb(0x00403a);

}  // namespace

SlidePuzzle::SlidePuzzle(Game& game) : StagedScreen(game, Game::SLIDEPUZZLE) {
    name = "SlidePuzzle";
    build({kDir + std::string(slidepuzzle::kBackground), kDir, std::string(slidepuzzle::kAtlasName)});
}

SlidePuzzle::~SlidePuzzle() = default;

void SlidePuzzle::buildPieces() {
    const auto wall = tex(std::string(slidepuzzle::kWall));
    wallLeft_ = add<engine::Image>(wall);
    wallRight_ = add<engine::Image>(wall);
    for (auto* w : {wallLeft_, wallRight_}) {
        w->name = "wall";
        w->touchable = false;
    }
    boardBack_ = add<engine::Quad>(1.0f, 1.0f, kBoardColour);
    boardBack_->name = "board";
    boardBack_->touchable = false;
    boardBack_->blend = false;

    // No level button exists yet, so the markLevel() inside this call places nothing; the one
    // after the loop does it.
    setUpBoard(0);

    for (int l = 0; l < slidepuzzle::kLevelCount; ++l) {
        const auto& level = slidepuzzle::kLevels[size_t(l)];
        const std::string texture = std::string(slidepuzzle::kLevelPrefix) + std::string(level.buttonName);
        auto* b = add<engine::Button>(tex(texture), lifetime().bind([this, l] { setUpBoard(l); }));
        b->name = std::string(level.buttonName);
        levelButtons.push_back(b);
    }
    markLevel();

    // The help opens on each entry until the callback of a win alert has stored kPlayed.
    if (game_.rt->readObject(kPlayedKey) == -1) {
        const auto help = SlidePuzzleRules::helpAlert();
        game_.showSimpleAlert(help.title, help.message, help.button);
    }
}

void SlidePuzzle::markLevel() {
    // With H = 1000 a button is 70 and the gap 14. The marked one is 84, and moving it 7 left and
    // 7 up keeps it centred on its slot.
    const float button = kButtonOfH * H(), gap = kButtonGap * button;
    // The row starts right of the shell's home button, which a wide stage makes wider than W / 20.
    const auto* home = game_.home;
    const float left = std::max(kButtonsLeft * W(), home ? home->stageBounds().x + home->stageBounds().w : 0.0f) + gap;
    for (size_t l = 0; l < levelButtons.size(); ++l) {
        auto* b = levelButtons[l];
        const bool inPlay = int(l) == rules.levelPlayer;
        const float side = inPlay ? (1 + kMarkGrow) * button : button, grown = (side - button) / 2;
        b->setSize(side, side);
        b->x = left + float(l) * (button + gap) - grown;
        b->y = gap - grown;
        b->alpha = inPlay ? 1 : kOtherLevelAlpha;
    }
}

void SlidePuzzle::setUpBoard(int level) {
    ++board_;  // a shuffle step still due belongs to the board before
    rules.setUp(level);
    markLevel();
    const float W = this->W(), H = this->H();
    const int columns = rules.level().columns, rows = rules.level().rows;
    const auto [boxW, boxH] = Utils::calcProportion(kBoxOfW * W, kBoxOfH * H, double(columns) / rows);
    (void)boxW;
    // The side comes from the height alone, and both board measures are rebuilt from it, so places
    // are square and the pieces fill the frame exactly.
    side_ = float(boxH) / rows;
    const float boardW = columns * side_, boardH = rows * side_;
    boardLeft_ = std::floor((W - boardW) / 2);
    boardTop_ = std::floor(kBoardTop * H);

    const float wallW = float(slidepuzzle::kWallRatio) * boardH;
    for (auto* w : {wallLeft_, wallRight_}) {
        w->setSize(wallW, boardH);
        w->y = boardTop_;
    }
    wallLeft_->x = boardLeft_ - wallW;
    wallRight_->x = boardLeft_ + boardW;
    boardBack_->resize(boardW, boardH);
    boardBack_->x = boardLeft_;
    boardBack_->y = boardTop_;

    // Nodes are shared by all levels: a smaller board after a larger one leaves the surplus pieces
    // hidden.
    for (auto* p : pieces) p->visible = false;
    peacesX.assign(size_t(rules.pieces()), 0);
    // All four lists need their full size before placePiece() writes to them by index.
    peacesY = peacesXNow = peacesYNow = peacesX;
    for (int i = 0; i < rules.pieces(); ++i) {
        const auto home = rules.home(i);
        peacesX[size_t(i)] = boardLeft_ + home.column * side_;
        peacesY[size_t(i)] = boardTop_ + home.row * side_;
        auto* p = piece(i);
        p->setSize(side_, side_);
        p->visible = true;
        placePiece(i);
    }
}

// Makes pieces up to `index` on demand. A piece's position in `pieces` is its index in the rules
// and is captured by its callback, so the list must keep its order; texture names count from 1, so
// index 0 shows "1".
engine::Button* SlidePuzzle::piece(int index) {
    while (int(pieces.size()) <= index) {
        const int i = int(pieces.size());
        auto* b = add<engine::Button>(tex(std::to_string(i + 1)),
                                      lifetime().bind([this, i] { tapPiece(i); }));
        b->name = std::to_string(i + 1);
        b->visible = false;
        pieces.push_back(b);
    }
    return pieces[size_t(index)];
}

void SlidePuzzle::placePiece(int index) {
    const auto now = rules.now(index);
    auto* p = pieces[size_t(index)];
    p->x = peacesXNow[size_t(index)] = boardLeft_ + now.column * side_;
    p->y = peacesYNow[size_t(index)] = boardTop_ + now.row * side_;
}

void SlidePuzzle::tapPiece(int index) {
    // `pieces` may hold more nodes than the current level has, and the rules know no place for
    // those.
    if (index >= rules.pieces()) return;
    switch (rules.tap(index)) {
    case SlidePuzzleRules::Tap::StartShuffle:
        shuffleMove(board_);
        break;
    case SlidePuzzleRules::Tap::Moved:
        placePiece(index);
        game_.playSound->PlaySoundNow("slidePuzzle/move");
        break;
    case SlidePuzzleRules::Tap::Solved:
        placePiece(index);
        game_.playSound->PlaySoundNow("slidePuzzle/win");
        solved();
        break;
    case SlidePuzzleRules::Tap::NotMoved:
    case SlidePuzzleRules::Tap::Ignored:
        break;
    }
}

void SlidePuzzle::shuffleMove(unsigned board) {
    // If a level button raises `board_` from 3 to 4 in mid-shuffle, the step still due for 3 ends
    // here. Without the serial it would join a shuffle started on board 4 and run it at double
    // pace.
    if (board != board_ || !rules.shuffling()) return;
    const int moved = rules.shuffleMove([this] { return game_.rnd(); });
    if (moved >= 0) placePiece(moved);
    // Asked again after the move, because the 41st one ends the shuffle and no further step may be
    // scheduled.
    if (rules.shuffling())
        game_.engine.timers.after(kShuffleMs, lifetime(), [this, board] { shuffleMove(board); });
}

void SlidePuzzle::solved() {
    const auto alert = rules.solvedAlert();
    // The win is stored and the board replaced only in the alert's callback, so the solved picture
    // stays in view behind it.
    game_.showSimpleAlert(alert.title, alert.message, alert.button, lifetime().bind([this] {
        game_.rt->writeObject(kPlayed, kPlayedKey);
        nextLevel();
    }));
}

void SlidePuzzle::nextLevel() {
    // Goes through setUpBoard() and not the rules' own nextLevel(), since the nodes must follow
    // the new grid. After the last level, that level is set up again.
    setUpBoard(rules.levelPlayer < SlidePuzzleRules::kLastLevel ? rules.levelPlayer + 1 : SlidePuzzleRules::kLastLevel);
}

void SlidePuzzle::release() {
    // The base removes the child nodes right after this, so no pointer to them may stay.
    pieces.clear();
    levelButtons.clear();
    wallLeft_ = wallRight_ = nullptr;
    boardBack_ = nullptr;
}
