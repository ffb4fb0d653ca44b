/*
 * Keeps two records of the puzzle in step: the rank stacks in `rules` decide what may happen, and
 * the image stacks in `diskImages_` show it. A touch on the drag area lifts, drags or drops a disk
 * by asking `rules` first and then moving the matching image. The first build, plus, minus and the
 * win alert all go through setUpTower(), which renews both records together. A drop that solves
 * the tower raises the count at once, but lifting stays blocked until that renewal.
 */
#include "states/Hanoi.h"

#include <string>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "managers/PlayGenericSound.h"

namespace {

const bool registered = ScreenRegistry::add<Hanoi>({
    .id = Game::HANOI,
    .menuButton = "hanoi",
});

constexpr const char* kDir = "/GeneralAssets/hanoi/";
constexpr float kBackgroundH = 0.75f;  // of H: the picture, which alone takes the drag
// Must equal the 0.74 H of `HanoiRules::Layout::lineY`, or the bases would not stand on the drawn
// line. The line ends at 0.746 H, just above the ground strip that starts at 0.75 H.
constexpr float kLineY = 0.74f, kLineH = 0.006f;  // of H
constexpr float kPoleW = 0.012f, kPoleH = 0.5f;   // of W, of H
// The fainter start value lasts only until the first change of target or the first drop; from then
// on polesAt() uses 0.5 for resting poles and 1 for the target.
constexpr float kPoleStartAlpha = 0.2f, kPoleAlpha = 0.5f;
constexpr float kButtonSide = 0.1f;  // of H: plus and minus, with the count between them
constexpr float kCountW = 1.3f;      // button sides
constexpr float kCountSize = 0.06f;  // of H
constexpr float kCornerMargin = 0.03f;  // of H

const engine::Color kGround = engine::Color::rgb(0x5cb85c);
const engine::Color kLine = engine::Color::rgb(0x7a4a21);
const engine::Color kCountColour = engine::Color::rgb(0xFFFFFF);

const char* const kHelpTitle = "כיצד לשחק...";
const char* const kHelpMessage =
    "מטרת המשחק היא להעביר את כל הדיסקיות לעמוד אחר. \n\nישנו רק חוק אחד- לא ניתן להניח דיסקית גדולה על דיסקית קטנה.";
const char* const kWinTitle = "יפה מאוד!";
const char* const kWinMessage = " פתרתם את חידת הנוי ברמה- ";
const char* const kWinButton = "המשיכו לרמה הבאה";

}  // namespace

Hanoi::Hanoi(Game& game) : StagedScreen(game, Game::HANOI) {
    name = "Hanoi";
    layout_ = HanoiRules::layout(W(), H());
    build({std::string(kDir) + "backGround.png", kDir, "hanoi"});
}

void Hanoi::backgroundReady() {
    const float W = this->W(), H = this->H();
    // The picture covers the top three quarters with its shape kept; what overflows below lies
    // under the ground strip.
    auto* picture = background();
    const auto cover = coverRect(picture->texture().width(), picture->texture().height(), W, kBackgroundH * H);
    picture->x = cover.x, picture->y = cover.y;
    picture->setSize(cover.w, cover.h);

    auto* ground = add<engine::Quad>(W, (1 - kBackgroundH) * H, kGround);
    ground->name = "ground";
    ground->blend = false;
    ground->y = kBackgroundH * H;
    ground->touchable = false;
    auto* line = add<engine::Quad>(W, kLineH * H, kLine);
    line->name = "groundLine";
    line->y = kLineY * H;
    line->touchable = false;
    // An invisible quad takes the touches, so its size alone sets where a drag can begin. It ends
    // at 0.75 H, and the buttons start at 0.87 H, so the two never compete for a finger.
    dragArea_ = add<engine::Quad>(W, kBackgroundH * H, engine::Color{0, 0, 0, 0});
    dragArea_->name = "dragArea";
    dragArea_->alpha = 0;
    dragArea_->onTouch = [this](const engine::TouchEvent& e) { onTouch(e); };

    // winTest() stores 99 under this key, so the help opens on entry until a first tower has been
    // solved.
    if (game_.rt->readObject(kPlayedKey) < 0) game_.showSimpleAlert(kHelpTitle, kHelpMessage, "OK");
}

void Hanoi::buildPieces() {
    const float W = this->W(), H = this->H(), side = kButtonSide * H;
    const auto& l = layout_;

    // The row is laid out from the right corner leftwards. With W = 1600 and H = 1000 a side is
    // 100: plus stands at x = 1470, the count at 1340 and minus at 1240, all at y = 870.
    const float buttonsY = H - side - kCornerMargin * H;
    auto* plus = add<engine::Button>(tex("plus"), lifetime().bind([this] { changeCount(true); }));
    plus->name = "plus";
    plus->setSize(side, side);
    plus->x = W - side - kCornerMargin * H, plus->y = buttonsY;
    count_ = add<engine::SystemText>(kCountW * side, side, "", kCountSize * H, kCountColour, "Verdana");
    count_->name = "count";
    count_->bold = true;
    count_->touchable = false;
    count_->x = plus->x - kCountW * side, count_->y = buttonsY;
    auto* minus = add<engine::Button>(tex("minus"), lifetime().bind([this] { changeCount(false); }));
    minus->name = "minus";
    minus->setSize(side, side);
    minus->x = count_->x - side, minus->y = buttonsY;

    for (int p = 0; p < HanoiRules::kPoles; ++p) {
        auto* pole = add<engine::Image>(tex("base"));
        pole->name = "pole" + std::to_string(p);
        // Poles, bases and disks lie over the drag area, so they must let touches through to it.
        pole->touchable = false;
        pole->setSize(kPoleW * W, kPoleH * H);
        pole->x = l.baseX[size_t(p)] + (l.baseW - pole->width()) / 2;
        pole->y = l.lineY - l.baseH - pole->height();
        pole->alpha = kPoleStartAlpha;
        poles_[size_t(p)] = pole;
        auto* base = add<engine::Image>(tex("base"));
        base->name = "base";
        base->touchable = false;
        base->setSize(l.baseW, l.baseH);
        base->x = l.baseX[size_t(p)], base->y = l.lineY - l.baseH;
    }
    disksLayer_ = add<engine::Node>();
    disksLayer_->name = "disks";
    disksLayer_->touchable = false;

    setUpTower(rules.howManyDisks);
}

void Hanoi::setUpTower(int n) {
    if (!built()) return;
    disksLayer_->removeChildren();
    // These pointers refer to images just taken off the layer, so they are dropped in the same go.
    for (auto& images : diskImages_) images.clear();
    lifted_ = nullptr;
    touchId_ = -1;
    waitingForNext_ = false;
    rules.setUp(n);
    // Counts to the bounded `howManyDisks`, not to n. Rank 1 goes to level 0 and each later rank
    // is drawn over the one below, which matters because levels are only half a box apart.
    for (int rank = 1; rank <= rules.howManyDisks; ++rank) {
        const std::string r = std::to_string(rank);
        auto* d = disksLayer_->add<engine::Image>(tex(r));
        d->name = "disk" + r;
        d->touchable = false;
        d->setSize(layout_.boxW, layout_.boxH);
        d->x = layout_.diskX(HanoiRules::kLeft);
        d->y = layout_.diskY(rank - 1);
        diskImages_[HanoiRules::kLeft].push_back(d);
    }
    showCount();
}

// levelUp() has already raised the count: after a win with 3 disks this builds 4, and at 9 it
// builds 9 again.
void Hanoi::comeBackFromInter() { setUpTower(rules.howManyDisks); }

void Hanoi::changeCount(bool more) {
    more ? rules.plus() : rules.minus();
    // Even when the count stays (at 3 or 9) the tower starts again.
    setUpTower(rules.howManyDisks);
}

void Hanoi::showCount() {
    if (count_) count_->text = std::to_string(rules.howManyDisks);
}

void Hanoi::polesAt(int target, float targetAlpha, float others) {
    for (int p = 0; p < HanoiRules::kPoles; ++p) poles_[size_t(p)]->alpha = p == target ? targetAlpha : others;
}

void Hanoi::onTouch(const engine::TouchEvent& e) {
    e.stopPropagation();
    if (!built()) return;
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // One disk in the air at a time: another finger lifts nothing.
            if (rules.allowMove || waitingForNext_) return;
            // lift() refuses an empty pole, and the image stacks mirror the rank stacks, so back()
            // below always has an image to return.
            if (!rules.lift(e.stage.x, layout_)) return;
            touchId_ = e.id;
            lifted_ = diskImages_[size_t(rules.diskNow)].back();
            lifted_->y = layout_.liftedY;
            break;
        case engine::TouchPhase::Moved:
            if (!rules.allowMove || e.id != touchId_) return;
            lifted_->x = e.stage.x;
            // The poles are repainted only when the target changes. One move event shifts the
            // target by one pole at most, so a fast swipe across two poles needs two events.
            if (rules.dragTo(e.stage.x, layout_)) polesAt(rules.diskNowXPosition, 1, kPoleAlpha);
            break;
        case engine::TouchPhase::Ended:
            if (!rules.allowMove || e.id != touchId_) return;
            dropDisk();
            break;
        case engine::TouchPhase::Hover: break;
    }
}

void Hanoi::dropDisk() {
    // Taken before release(), so the comparison below still knows the pole the disk was lifted
    // from.
    const int from = rules.diskNow;
    const auto r = rules.release();
    // A refused or unmoved disk leaves the stacks alone and makes no sound; the lines after this
    // block just put its image back in place.
    if (r.pole != from) {
        diskImages_[size_t(from)].pop_back();
        diskImages_[size_t(r.pole)].push_back(lifted_);
        game_.playSound->PlaySoundNow("hanoi/move");
    }
    lifted_->x = layout_.diskX(r.pole);
    lifted_->y = layout_.diskY(r.level);
    lifted_ = nullptr;
    touchId_ = -1;
    // No pole has the index -1, so all three get the resting opacity.
    polesAt(-1, kPoleAlpha, kPoleAlpha);
    winTest();
}

void Hanoi::winTest() {
    if (!rules.solved()) return;
    game_.playSound->PlaySoundNow("hanoi/win");
    game_.rt->writeObject(kPlayedValue, kPlayedKey);
    // Returns the count just solved while `howManyDisks` is already the next one. After 3 disks
    // the alert says 3 and the count shows 4.
    const int solved = rules.levelUp();
    showCount();
    waitingForNext_ = true;
    game_.showSimpleAlert(kWinTitle, kWinMessage + std::to_string(solved), kWinButton,
                          lifetime().bind([this] { comeBackFromInter(); }));
}

void Hanoi::release() {
    dragArea_ = nullptr;
    disksLayer_ = nullptr;
    poles_ = {};
    // Only pointers are dropped here. `rules` keeps its disk count, so a later buildPieces()
    // starts with the same number of disks.
    for (auto& images : diskImages_) images.clear();
    count_ = nullptr;
    lifted_ = nullptr;
    touchId_ = -1;
}
