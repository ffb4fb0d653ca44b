/*
 * Runs the 2048 board as a screen: a swipe goes from onTouch through handleSwipe to the rules,
 * which change the board at once, and the pictures catch up afterwards. slide moves temporary
 * copies over the cells, then endSlide removes them, repaints from the rules and asks whether the
 * game is stuck. The images in tiles_ only mirror the rules' board. Both handleSwipe and playAgain
 * call endSlide before they change that board, so no old slide runs on over a new position.
 */
#include "states/A2048.h"

#include <string>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<A2048>({
    .id = Game::AA2048,
    .menuButton = "2048",
});

constexpr const char* kDir = "/GeneralAssets/2048/";
constexpr float kColumnX = 0.015f;    // of W: the score column at the left edge
constexpr float kColumnTop = 0.14f;   // of H: under the home button
constexpr float kLabelRatio = 96.0f / 256.0f;  // label height / width, as baked
constexpr float kColumnGap = 0.02f;   // of H

const char* const kHelpTitle = "כיצד לשחק...";
const char* const kHelpMessage =
    "מטרת המשחק היא להגיע למספר 2048. \n\nהזיזו את האצבע שמאלה, ימינה, למעלה ולמטה כל המספרים יזוזו לאותו כיוון. "
    "\n\nכששני מספרים זהים נוגעים אחד בשני הם מתחברים.";
const char* const kOverTitle = "המשחק נגמר";
const char* const kOverMessage = " אתם במועדון- ";
const char* const kOverButton = "ניסיון נוסף";

}  // namespace

A2048::A2048(Game& game) : StagedScreen(game, Game::AA2048) {
    name = "A2048";
    layout_ = A2048Rules::layout(W(), H());
    rules.clear();
    // No picture behind the board: a white sheet covers the stage.
    build({"", kDir, "2048"});
}

engine::TextureRegion A2048::tileTexture(int value) const {
    // A value the atlas lacks (only a damaged record could hold one) shows as an empty cell.
    const std::string n = std::to_string(value);
    return tex(atlas()->has(n) ? n : std::to_string(A2048Rules::kEmpty));
}

void A2048::buildPieces() {
    const float W = this->W(), H = this->H();
    const auto& l = layout_;

    // The white sheet is the only thing that takes touches: swipes are read anywhere on it.
    background_ = add<engine::Quad>(W, H, engine::Color::rgb(0xFFFFFF));
    background_->name = "background2048";
    background_->blend = false;
    background_->onTouch = [this](const engine::TouchEvent& e) { onTouch(e); };

    auto* board = add<engine::Image>(tex("back"));
    board->name = "back";
    board->touchable = false;
    board->x = l.left, board->y = l.top;
    board->setSize(l.side, l.side);
    for (int r = 0; r < A2048Rules::kSize; ++r)
        for (int c = 0; c < A2048Rules::kSize; ++c) {
            auto* slot = add<engine::Image>(tex("boxBack"));
            slot->name = "boxBack";
            slot->touchable = false;
            slot->x = l.cellX(c), slot->y = l.cellY(r);
            slot->setSize(l.cell, l.cell);
        }
    for (int r = 0; r < A2048Rules::kSize; ++r)
        for (int c = 0; c < A2048Rules::kSize; ++c) {
            auto* t = add<engine::Image>(tileTexture(A2048Rules::kEmpty));
            t->name = "cell" + std::to_string(r) + std::to_string(c);
            t->touchable = false;
            t->x = l.cellX(c), t->y = l.cellY(r);
            t->setSize(l.cell, l.cell);
            tiles_[size_t(r)][size_t(c)] = t;
        }
    sliders_ = add<engine::Node>();
    sliders_->name = "sliders";
    sliders_->touchable = false;

    // y is shared by both calls of column, so the second entry lands under the first. With a cell
    // of 100 and H of 1000, the first label is at 140 and 37.5 high, its picture is at 187.5, and
    // the next label is at 257.5.
    const float labelW = l.cell, labelH = kLabelRatio * labelW, half = l.cell / 2, gap = kColumnGap * H;
    float y = kColumnTop * H;
    auto column = [&](const char* label, engine::Image*& image) {
        auto* text = add<engine::Image>(tex(label));
        text->name = label;
        text->touchable = false;
        text->x = kColumnX * W, text->y = y;
        text->setSize(labelW, labelH);
        y += labelH + gap / 2;
        image = add<engine::Image>(tileTexture(A2048Rules::kStartScore));
        image->name = std::string(label) + "Image";
        image->touchable = false;
        image->x = kColumnX * W + (labelW - half) / 2, image->y = y;
        image->setSize(half, half);
        y += half + gap;
    };
    column("Score", scoreImage_);
    column("topScore", topScoreImage_);

    // A negative result counts as no record.
    const int stored = game_.rt->readObject(kTopScoreKey);
    if (stored >= 0) {
        rules.topScoreNumber = stored;
    } else {
        rules.topScoreNumber = A2048Rules::kStartScore;
        // Until the first join stores a record, this help comes up at every opening.
        game_.showSimpleAlert(kHelpTitle, kHelpMessage, "OK");
    }
    showScores();
    placeNewTile();
    placeNewTile();
}

void A2048::playAgain() {
    if (!built()) return;
    endSlide();
    rules.clear();
    showScores();
    placeNewTile();
    placeNewTile();
}

// One swipe per touch: touchId_ holds the finger being followed (-1 for none), and allowTouch
// drops once a swipe is read, so the finger must lift before it can make another move.
void A2048::onTouch(const engine::TouchEvent& e) {
    e.stopPropagation();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            if (touchId_ != -1) return;  // a second finger reads nothing
            touchId_ = e.id;
            downAt_ = e.stage;
            allowTouch = true;
            break;
        case engine::TouchPhase::Moved:
            if (e.id != touchId_ || !allowTouch) return;
            // The distance is measured from where the finger went down, not from the last event,
            // so a slow drag adds up too.
            if (auto d = A2048Rules::readSwipe(e.stage.x - downAt_.x, e.stage.y - downAt_.y, layout_.cell)) {
                allowTouch = false;
                handleSwipe(*d);
            }
            break;
        case engine::TouchPhase::Ended:
            if (e.id != touchId_) return;
            allowTouch = false;
            touchId_ = -1;
            break;
        case engine::TouchPhase::Hover: break;
    }
}

void A2048::handleSwipe(A2048Rules::Direction d) {
    endSlide();  // a swipe during a slide first lets the last one land
    // Copied before swipe changes the board, because the sliders must show the values the tiles
    // had when they set off.
    const A2048Rules::Board before = rules.boardLogic;
    const auto r = rules.swipe(d);
    moved = r.moved;
    if (r.newRecord) game_.rt->writeObject(rules.topScoreNumber, kTopScoreKey);
    showScores();
    if (!moved) return;
    // The board never ends in a win; a tile bigger than any made before is the one to cheer.
    game_.playSound->PlaySoundNow(r.newRecord ? "2048/win" : "2048/move");
    // Added before the slide, so that the repaint in slide already includes it and the check in
    // endSlide counts it.
    rules.newTile([this] { return game_.rnd(); });
    slide(before, r);
}

void A2048::slide(const A2048Rules::Board& before, const A2048Rules::SwipeResult& r) {
    // Each slide has its own number, and sliding_ is 0 when none runs. If a swipe cuts slide 3
    // short and starts slide 4, the timer of slide 3 finds 4 here and leaves it alone.
    const unsigned serial = sliding_ = ++slides_;
    showBoard();
    // Until the tiles arrive, the cells they leave and the cells they go to show empty.
    for (const auto& m : r.moves) {
        tile(m.fromRow, m.fromColumn)->setTexture(tileTexture(A2048Rules::kEmpty));
        tile(m.toRow, m.toColumn)->setTexture(tileTexture(A2048Rules::kEmpty));
    }
    for (const auto& m : r.moves) {
        // The picture comes from the old board: two 4s that join travel as 4s, and the 8 appears
        // when endSlide repaints.
        auto* s = sliders_->add<engine::Image>(tileTexture(before[size_t(m.fromRow)][size_t(m.fromColumn)]));
        s->touchable = false;
        s->x = layout_.cellX(m.fromColumn), s->y = layout_.cellY(m.fromRow);
        s->setSize(layout_.cell, layout_.cell);
        game_.engine.tweens.tween(*s, kSlideSeconds,
                                  engine::TweenTo{}.moveTo(layout_.cellX(m.toColumn), layout_.cellY(m.toRow)),
                                  engine::Ease::EaseOut);
    }
    game_.engine.timers.after(kSlideSeconds * 1000, lifetime(), [this, serial] {
        if (sliding_ == serial) endSlide();
    });
}

// Reached from the timer, the next swipe or playAgain; with no slide running it does nothing, so a
// second call has no effect. The stuck check waits until here so that the alert follows the
// landing.
void A2048::endSlide() {
    if (!sliding_) return;
    sliding_ = 0;
    sliders_->removeChildren();
    showBoard();
    if (rules.stuck()) gameOver();
}

// For the tiles that open a game: no slide brings them in, so endSlide will not follow, and this
// repaints and checks for the end itself.
void A2048::placeNewTile() {
    rules.newTile([this] { return game_.rnd(); });
    showBoard();
    if (rules.stuck()) gameOver();
}

void A2048::showBoard() {
    for (int r = 0; r < A2048Rules::kSize; ++r)
        for (int c = 0; c < A2048Rules::kSize; ++c) {
            auto* t = tile(r, c);
            t->setTexture(tileTexture(rules.boardLogic[size_t(r)][size_t(c)]));
            t->setSize(layout_.cell, layout_.cell);
        }
}

// Scores are drawn with tile pictures, so a score needs a value the atlas holds, such as 128;
// another one shows as the empty cell.
void A2048::showScores() {
    const float half = layout_.cell / 2;
    scoreImage_->setTexture(tileTexture(rules.scoreNowNumber));
    scoreImage_->setSize(half, half);
    topScoreImage_->setTexture(tileTexture(rules.topScoreNumber));
    topScoreImage_->setSize(half, half);
}

void A2048::gameOver() {
    game_.showSimpleAlert(kOverTitle, kOverMessage + std::to_string(rules.topScoreNumber), kOverButton,
                          lifetime().bind([this] { playAgain(); }));
}

// Forgets the pieces without deleting them. With sliding_ at 0, a slide timer still pending no
// longer matches its serial and does not reach the null sliders_.
void A2048::release() {
    background_ = nullptr;
    sliders_ = nullptr;
    scoreImage_ = topScoreImage_ = nullptr;
    tiles_ = {};
    sliding_ = 0;
    touchId_ = -1;
}
