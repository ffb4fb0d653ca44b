/*
 * Shows a peg solitaire board and passes taps to the rules object, which decides what each one
 * does. buildPieces() reads the record, makes the cells and the two counts and starts a game.
 * After that a tap goes through tapCell(), which redraws the board and, after a jump, stores a new
 * record, updates the counts and tests for an end. An end locks the board through ended_ until its
 * alert's callback starts a new game.
 */
#include "states/PegSolitare.h"

#include <algorithm>
#include <string>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/PegSolitareOnePeg.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<PegSolitare>({
    .id = Game::PEGSOLITARE,
    .menuButton = "pegSolitare",
});

constexpr const char* kRecordKey = "pegSolitareHighScore";
const std::string kDir = "/GeneralAssets/" + std::string(pegsolitare::kDir);

constexpr float kBoardOfW = 0.8f, kBoardOfH = 0.88f, kBoardTop = 0.01f;
constexpr int kCellsPerSide = 8;  // a cell is an eighth of the board; the rest is six gaps
// The counts at the left edge, under the home button (which is W / 17 wide, 0.581 of that high).
constexpr float kHomeW = 1.0f / 17, kHomeRatio = 0.581f;
constexpr float kLabelX = 0.01f, kLabelW = 0.09f, kNumberW = 0.06f;  // of the width
constexpr float kLabelGap = 0.03f;                                   // of the height
constexpr float kNumberSize = 0.7f;                                  // of the label's height

}  // namespace

PegSolitare::PegSolitare(Game& game) : StagedScreen(game, Game::PEGSOLITARE), rules(-1) {
    name = "PegSolitare";
    // The smaller limit keeps the square board on the stage: at 1600 by 900 the side is min(1280,
    // 792) = 792, so a cell is 99, a gap (792 - 693) / 6 = 16.5 and the left edge 404.
    const float side = std::min(kBoardOfW * W(), kBoardOfH * H());
    cell_ = side / kCellsPerSide;
    gap_ = (side - pegsolitare::kSize * cell_) / (pegsolitare::kSize - 1);
    boardLeft_ = (W() - side) / 2;
    boardTop_ = kBoardTop * H();
    build({kDir + std::string(pegsolitare::kBackground), kDir, std::string(pegsolitare::kAtlasName)});
}

PegSolitare::~PegSolitare() = default;

void PegSolitare::buildPieces() {
    const auto& atlas = *this->atlas();
    const int stored = game_.rt->readObject(kRecordKey);
    // The constructor's rules knew of no record; these take the stored one and must be in place
    // before startNewGame() shows the numbers.
    rules = PegSolitareRules(stored);

    for (int xx = 0; xx < pegsolitare::kSize; ++xx)
        for (int yy = 0; yy < pegsolitare::kSize; ++yy) {
            auto* c = add<PegSolitareOnePeg>(atlas, xx, yy, cell_,
                                             lifetime().bind<int, int>([this](int x, int y) { tapCell(x, y); }));
            // xx is the row and yy the column, so yy sets the x position and xx the y.
            c->x = boardLeft_ + yy * (cell_ + gap_);
            c->y = boardTop_ + xx * (cell_ + gap_);
            cells.push_back(c);
        }

    const float labelW = kLabelW * W(), labelH = float(pegsolitare::kLabelRatio) * labelW;
    const float homeH = kHomeRatio * kHomeW * W();
    float y = homeH + kLabelGap * H();
    // Each call moves y down by a label and a gap, so the order of the calls is the order on the
    // screen.
    const auto addCount = [&](std::string_view label, engine::SystemText*& number) {
        auto* l = add<engine::Image>(tex(std::string(label)));
        l->name = std::string(label);
        l->touchable = false;
        l->setSize(labelW, labelH);
        l->x = kLabelX * W();
        l->y = y;
        number = add<engine::SystemText>(kNumberW * W(), labelH, "", kNumberSize * labelH);  // white
        number->name = std::string(label) + "Number";
        number->hAlign = engine::HAlign::Left;
        number->bold = true;
        number->touchable = false;
        number->x = l->x + labelW + 0.2f * kLabelGap * H();
        number->y = y;
        y += labelH + kLabelGap * H();
    };
    addCount(pegsolitare::kScoreLabel, scoreText);
    addCount(pegsolitare::kTopScoreLabel, topScoreText);
    startNewGame();

    // Tests the value as it was read: -1, or a number outside 1 to 32, brings up the help.
    if (!PegSolitareRules::recordStored(stored)) {
        const auto help = PegSolitareRules::helpAlert();
        game_.showSimpleAlert(help.title, help.message, help.button);
    }
}

void PegSolitare::startNewGame() {
    rules.startNewGame();
    ended_ = false;
    showBoard();
    showNumbers();
}

void PegSolitare::showBoard() {
    for (auto* c : cells) c->show(rules.at(c->xx, c->yy));
}

void PegSolitare::showNumbers() {
    if (scoreText) scoreText->text = std::to_string(rules.pegLeft);
    if (topScoreText) topScoreText->text = std::to_string(rules.topScoreNumber);
}

void PegSolitare::tapCell(int xx, int yy) {
    if (ended_) return;
    const auto r = rules.tap(xx, yy);
    if (r.kind == PegSolitareRules::TapResult::Nothing) return;
    showBoard();
    // Selecting or deselecting changes only the look of the board; the sound, the record and the
    // end test belong to jumps.
    if (r.kind != PegSolitareRules::TapResult::Jumped) return;
    game_.playSound->PlaySoundNow("pegSolitare/move");
    // The record is the child's the moment it is beaten, whatever happens to this game.
    if (r.newRecord) game_.rt->writeObject(rules.topScoreNumber, kRecordKey);
    showNumbers();
    checkIfGameOver();
}

void PegSolitare::checkIfGameOver() {
    const auto end = rules.checkIfGameOver();
    if (end == PegSolitareRules::End::Playing) return;
    // Set before the alert opens, so that taps leave the finished board alone until startNewGame()
    // clears it.
    ended_ = true;
    // One ball left, or fewer than ever before: both are the child's to cheer.
    if (end != PegSolitareRules::End::GameOver) game_.playSound->PlaySoundNow("pegSolitare/win");
    const auto alert = rules.endAlert(end);
    game_.showSimpleAlert(alert.title, alert.message, alert.button, lifetime().bind([this] { startNewGame(); }));
}

void PegSolitare::release() {
    // With no cells and null texts, showBoard() and showNumbers() have nothing to touch.
    cells.clear();
    scoreText = topScoreText = nullptr;
}
