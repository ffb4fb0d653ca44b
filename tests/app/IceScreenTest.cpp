// The penguin game on the headless platform: pieces that snap only onto their own letter and
// over its floe letter, failed placements counted, a swipe to the right from the base doing
// nothing, four jumps home at difficulty 0, the level ending on return when the app went to the
// background during the home sound, the adaptations after the present, and leaving mid-jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "managers/SkeletalFigure.h"
#include "states/Ice.h"
#include "states/IceFlipCoin.h"
#include "states/IceMid.h"
#include "states/IceMidUp.h"
#include "support/HeadlessGame.h"
#include "support/SizedGame.h"

namespace {

using engine::TouchPhase;

struct OnIce {
    HeadlessGame h;
    float W = 0, H = 0;
    OnIce() {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::ICE);
        EXPECT_TRUE(h.until([&] { return ice() && ice()->built() && ice()->pingi(); }));
        h.seconds(0.5);
        W = float(h.game().stageW);
        H = float(h.game().stageH);
    }
    Ice* ice() { return dynamic_cast<Ice*>(h.game().current_state); }
    engine::Stage& stage() { return h.engine().stage; }

    // A piece of the level's letter k (1..12), shown.
    engine::Image* pieceOf(int k) {
        for (auto* p : ice()->block()->lettersParts)
            if (p->name == ice()->lettersNow[size_t(k - 1)] && p->touchable) {
                p->visible = true;
                return p;
            }
        return nullptr;
    }
    engine::Point centre(const engine::Node& n) {
        const auto b = n.stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // Lifts a piece, moves the finger to where the piece would lie over the current snap point,
    // or `off` piece sides to the right of and below it.
    void dragToSnap(engine::Image* p, bool release = true, float off = 0) {
        const auto from = centre(*p);
        const auto snap = ice()->pointTarget;
        const float s = float(IceRules::kPieceSide * W);
        const engine::Point to{float(snap.x + 3 * s + off * s), float(snap.y + off * s)};
        stage().touch(0, TouchPhase::Began, from);
        h.frames(1);
        stage().touch(0, TouchPhase::Moved, to);
        h.frames(2);
        if (release) stage().touch(0, TouchPhase::Ended, to);
        h.frames(1);
    }
    void toJumpingStage() {
        for (int k = 0; k < 3; ++k) ice()->nextPart();
        h.seconds(3);
        ASSERT_TRUE(h.until([&] { return ice()->pingi()->childByName("skeletalFigure") && !ice()->block()->visible; }));
    }
    void swipe(float dx, float dy) {
        const auto at = centre(*ice()->pingi()->childByName("pingi"));
        stage().touch(0, TouchPhase::Began, at);
        h.frames(1);
        stage().touch(0, TouchPhase::Moved, {at.x + dx / 2, at.y + dy / 2});
        h.frames(1);
        stage().touch(0, TouchPhase::Moved, {at.x + dx, at.y + dy});
        h.frames(1);
        stage().touch(0, TouchPhase::Ended, {at.x + dx, at.y + dy});
        h.frames(1);
    }
};

}  // namespace

TEST(IceScreen, PiecesSnapOnlyOntoTheirOwnLetterAndEveryOtherReleaseCounts) {
    OnIce s;
    Ice* ice = s.ice();
    // A piece of the second letter dragged onto the first letter's place does not snap.
    auto* other = s.pieceOf(2);
    ASSERT_TRUE(other);
    const auto home = std::pair{other->x, other->y};
    s.dragToSnap(other);
    EXPECT_EQ(ice->howManyFailedLocateLetter, 1);
    EXPECT_EQ(std::pair(other->x, other->y), home) << "back on its place";
    EXPECT_NEAR(other->width(), IceRules::kPieceSide * s.W, 0.5) << "at its size on the block";
    // Lifted and let go without moving: counted as well.
    auto* own = s.pieceOf(1);
    ASSERT_TRUE(own);
    const auto at = s.centre(*own);
    s.stage().touch(0, TouchPhase::Began, at);
    s.h.frames(1);
    s.stage().touch(0, TouchPhase::Ended, at);
    s.h.frames(1);
    EXPECT_EQ(ice->howManyFailedLocateLetter, 2);
    // Its own piece snaps while still held, exactly over the floe's letter, and stays there.
    s.dragToSnap(own, false);
    const auto placed = own->stageBounds(), letter = ice->mids[0]->letter->stageBounds();
    EXPECT_NEAR(placed.x, letter.x, 1);
    EXPECT_NEAR(placed.y, letter.y, 1);
    EXPECT_NEAR(placed.w, letter.w, 0.5);
    EXPECT_FALSE(own->touchable);
    s.stage().touch(0, TouchPhase::Ended, s.centre(*own));
    s.h.frames(1);
    EXPECT_EQ(ice->howManyFailedLocateLetter, 2) << "a snapped piece's release is no failure";
    // The rest of the letter's pieces: then the second letter is next.
    while (auto* p = s.pieceOf(1)) s.dragToSnap(p);
    EXPECT_EQ(ice->whichMid, 2);
    EXPECT_NEAR(ice->pointTarget.x, IceRules::snapPoint(2, s.W, s.H).x, 0.01);
}

TEST(IceScreen, FourSwipesLeftReachHomeAndTheLevelEndsOnReturnFromTheBackground) {
    OnIce s;
    Ice* ice = s.ice();
    s.toJumpingStage();
    ASSERT_FALSE(ice->moveMids) << "difficulty 0: the floes stand still";
    for (auto* m : ice->mids) EXPECT_NEAR(m->y, 0.3f * s.H, 0.5);
    // To the right from the base: nothing, and the next swipe still works.
    s.swipe(40, 0);
    s.h.seconds(1);
    EXPECT_NEAR(ice->pingi()->x, 0.9f * s.W, 0.5);
    EXPECT_FALSE(ice->jumpingNow);
    for (int floe = 0; floe < 3; ++floe) {
        s.swipe(-40, 0);
        ASSERT_TRUE(s.h.until([&] { return ice->jumpingNow; }, 30));
        ASSERT_TRUE(s.h.until([&] { return !ice->jumpingNow; }, 120));
        EXPECT_EQ(ice->whichMidToGlewPingi, floe);
        EXPECT_NEAR(ice->pingi()->x, ice->mids[size_t(floe)]->x + 0.05f * s.W, 0.5);
    }
    s.h.engine().audio.takePlayed();
    s.swipe(-40, 0);
    ASSERT_TRUE(s.h.until([&] { return !ice->allowEnd && !ice->jumpingNow; }, 120));
    EXPECT_LT(ice->pingi()->x, 0.08f * s.W);
    // The app goes to the background while the home sound plays: it is stopped without its end.
    s.h.frames(3);
    s.h.platform().setActive(false);
    s.h.frames(10);
    EXPECT_FALSE(ice->levelEnded());
    s.h.platform().setActive(true);
    s.h.frames(2);
    EXPECT_TRUE(ice->levelEnded()) << "the level ends on return";
    // The present continues: no fall and no failed placement make the next level harder and
    // show two letters' pieces; the coins are hidden and the floes back at their places.
    s.h.game().collect->present->open();
    s.h.seconds(3);
    EXPECT_EQ(ice->difficulty, 1);
    EXPECT_EQ(ice->howManyLetters, 2);
    EXPECT_EQ(ice->whichMid, 1);
    EXPECT_TRUE(ice->draggingOn);
    for (auto* c : ice->coins()) EXPECT_FALSE(c->visible);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(ice->mids[k]->y, IceRules::kFloeStartY * s.H, 0.5);
    EXPECT_NEAR(ice->pingi()->x, 0.9f * s.W, 0.5);
    int shown = 0;
    for (auto* p : ice->block()->lettersParts)
        shown += p->visible && (p->name == ice->lettersNow[0] || p->name == ice->lettersNow[1]);
    EXPECT_EQ(shown, std::count_if(ice->block()->lettersParts.begin(), ice->block()->lettersParts.end(),
                                   [](auto* p) { return p->visible; }));
    EXPECT_GE(shown, 4);
}

TEST(IceScreen, LeavingMidJumpLeavesNothingToPlay) {
    OnIce s;
    s.toJumpingStage();
    s.swipe(-40, 0);  // the jump starts 100 ms later
    ASSERT_TRUE(s.h.engine().stage.onBackKey());
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    s.h.engine().audio.takePlayed();
    s.h.seconds(3);
    for (const auto& n : s.h.engine().audio.takePlayed()) EXPECT_NE(n.rfind("Ice/", 0), 0u) << n << " after leaving";
}

TEST(IceScreen, APieceLetGoNearItsOutlineSnapsAndOneSentBackSoundsSoftly) {
    enum class Drop { Near, Far, OtherLetter, NotMoved };
    struct Case {
        const char* what;
        Drop drop;
        bool snaps;
    } cases[] = {
        {"its own piece a little off the outline", Drop::Near, true},
        {"its own piece well off the outline", Drop::Far, false},
        {"a piece of another letter on the outline", Drop::OtherLetter, false},
        {"a piece lifted and let go where it lay", Drop::NotMoved, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnIce s;
        auto* p = s.pieceOf(c.drop == Drop::OtherLetter ? 2 : 1);
        ASSERT_TRUE(p);
        s.h.engine().audio.takePlayed();
        if (c.drop == Drop::NotMoved) {
            const auto at = s.centre(*p);
            s.stage().touch(0, TouchPhase::Began, at);
            s.h.frames(1);
            s.stage().touch(0, TouchPhase::Ended, at);
            s.h.frames(1);
        } else {
            // 0.25 of a piece to the right and below: 0.35 of a piece away.
            s.dragToSnap(p, true, c.drop == Drop::Far ? 0.5f : 0.25f);
        }
        s.h.frames(2);
        const auto heard = s.h.engine().audio.takePlayed();
        EXPECT_EQ(!p->touchable, c.snaps);
        EXPECT_EQ(s.ice()->howManyFailedLocateLetter, c.snaps ? 0 : 1);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Ice/pieceBack"), c.snaps ? 0 : 1);
    }
}

TEST(IceScreen, TheCoinsTurnEachInItsOwnPhase) {
    OnIce s;
    s.toJumpingStage();
    const auto& coins = s.ice()->coins();
    ASSERT_EQ(coins.size(), 10u) << "difficulty 0";
    const float side = float(IceRules::kCoinSide * s.W);
    int mostThin = 0;
    for (int frame = 0; frame < 90; ++frame) {  // one whole turn
        s.h.frames(1);
        const int thin = int(std::count_if(coins.begin(), coins.end(), [&](auto* c) { return c->width() < 0.5f * side; }));
        mostThin = std::max(mostThin, thin);
    }
    EXPECT_GT(mostThin, 0) << "they do turn";
    EXPECT_LE(mostThin, 5) << "never all ten seen edge-on at once";
}

namespace {

bool inside(const engine::Rect& r, float W, float H) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= W + 0.5f && r.y + r.h <= H + 0.5f;
}
}  // namespace

TEST(IceScreen, EveryStageShapeShowsTheWholeGameAndAPieceStillLandsOnItsLetter) {
    const std::pair<int, int> sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {1280, 1024}, {2400, 1080}, {2960, 1440}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const float W = float(w), H = float(h);
        SizedGame g(w, h);
        ASSERT_TRUE(g.startedOnTheMap());
        g.game().changeState(Game::ICE);
        auto ice = [&] { return dynamic_cast<Ice*>(g.game().current_state); };
        ASSERT_TRUE(g.until([&] { return ice() && ice()->built() && ice()->pingi(); }));
        g.seconds(0.5);
        for (auto* m : ice()->mids) EXPECT_TRUE(inside(m->stageBounds(), W, H)) << m->name;
        EXPECT_TRUE(inside(ice()->block()->stageBounds(), W, H));
        EXPECT_TRUE(inside(ice()->pingi()->stageBounds(), W, H));
        // Snow from edge to edge: the banks, and beyond them on a wide stage their snow.
        float leftmost = W, rightmost = 0;
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
            for (const auto& c : n.children()) {
                if (c->visible && (c->name == "left" || c->name == "right" || c->name == "bankSnow")) {
                    const auto b = c->stageBounds();
                    leftmost = std::min(leftmost, b.x);
                    rightmost = std::max(rightmost, b.x + b.w);
                }
                walk(*c);
            }
        };
        walk(*ice());
        EXPECT_LE(leftmost, 0.5f);
        EXPECT_GE(rightmost, W - 0.5f);

        // A finger bringing a piece over the first floe's letter: it snaps there.
        engine::Image* piece = nullptr;
        for (auto* p : ice()->block()->lettersParts)
            if (p->visible && p->touchable && p->name == ice()->lettersNow[0]) piece = p;
        ASSERT_NE(piece, nullptr);
        const auto from = piece->stageBounds();
        const float playX = -ice()->toPlay({0, 0}).x, s = float(IceRules::kPieceSide * ice()->playW());
        const engine::Point to{float(ice()->pointTarget.x) + 3 * s + playX, float(ice()->pointTarget.y)};
        g.engine().stage.touch(0, TouchPhase::Began, {from.x + from.w / 2, from.y + from.h / 2});
        g.frames(1);
        g.engine().stage.touch(0, TouchPhase::Moved, to);
        g.frames(2);
        g.engine().stage.touch(0, TouchPhase::Ended, to);
        g.frames(1);
        EXPECT_FALSE(piece->touchable) << "snapped";
        const auto placed = piece->stageBounds(), letter = ice()->mids[0]->letter->stageBounds();
        EXPECT_NEAR(placed.x, letter.x, 1);
        EXPECT_NEAR(placed.y, letter.y, 1);

        // The jumping stage: still floes, and a drifting floe's whole range, on the stage.
        for (int k = 0; k < 3; ++k) ice()->nextPart();
        ASSERT_TRUE(g.until([&] { return !ice()->block()->visible; }, 300));
        for (auto* m : ice()->mids) EXPECT_TRUE(inside(m->stageBounds(), W, H)) << m->name;
        const float lowest = H - float(IceRules::kFloeH) * ice()->playW();  // where a drifting floe turns
        EXPECT_LE(float(IceRules::kFloeStartY) * H, lowest) << "floes start inside their drift";
        EXPECT_LT(0.1f * H, lowest) << "room to drift";
    }
}
