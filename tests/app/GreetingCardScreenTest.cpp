// The greeting-card maker on the headless platform: its lists, frames, pieces (one loading at a
// time, dragging, pinching, delete signs), the photo, drawing and erasing, the list's hiding, and
// the shared picture checked pixel by pixel against the screen it was taken from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Objects/GreetingCardElement.h"
#include "Objects/GreetingCardGreeting.h"
#include "Objects/GreetingCardPicture.h"
#include "engine/HeadlessServices.h"
#include "engine/Picture.h"
#include "states/GreetingCard.h"
#include "support/HeadlessGame.h"

namespace {

namespace R = GreetingCardRules;
using engine::Point;
using engine::TouchPhase;

// A picture of w x h in one colour, as PNG bytes.
std::string photoPng(int w, int h, uint32_t rgba = 0x3070c0ff) {
    engine::Picture p;
    p.width = w;
    p.height = h;
    // The sizes are widened before multiplying, so the byte count is not worked out in int.
    p.rgba.resize(size_t(w) * size_t(h) * 4);
    // The colour is written highest byte first, as red, green, blue, alpha: the default gives
    // 0x30, 0x70, 0xc0, 0xff for each pixel.
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        for (int c = 0; c < 4; ++c) p.rgba[i + size_t(c)] = uint8_t(rgba >> (24 - 8 * c));
    return p.png();
}

// Starts a headless game for one test and takes it to the greeting-card screen. The constructor
// checks with EXPECT because gtest's ASSERT macros return from the function, which a constructor
// does not allow.
struct OnCard {
    HeadlessGame h;
    OnCard() {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::GREETINGCARD);
        // The screen may not be current at once and its list may not exist yet, so both are waited
        // for before any test uses them.
        EXPECT_TRUE(h.until([&] { return card() && card()->list(); }));
        h.frames(1);
    }
    // Gives null while another screen is current. The tests keep the pointer in c, which holds
    // only as long as they stay on this screen.
    GreetingCard* card() { return dynamic_cast<GreetingCard*>(h.game().current_state); }
    float W() { return float(h.game().stageW); }
    float H() { return float(h.game().stageH); }
    // Touches are given in stage coordinates, so the centre is taken from the stage bounds and not
    // from the node's own x and y.
    Point centre(const engine::Node& n) {
        const auto b = n.stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // Every touch also runs one frame, so touches count toward the sign and list timers; a tap
    // costs two frames.
    void touch(int id, TouchPhase phase, Point p) {
        h.engine().stage.touch(id, phase, p);
        h.frames(1);
    }
    void tapAt(Point p) {
        touch(1, TouchPhase::Began, p);
        touch(1, TouchPhase::Ended, p);
    }
    void tap(const engine::Node& n) { tapAt(centre(n)); }
    // Searches only the card's direct children and gives null for an unknown name, which the
    // callers dereference unchecked. The string must match the name in the screen exactly.
    engine::Node* named(const std::string& name) {
        for (int i = 0; i < card()->numChildren(); ++i)
            if (card()->childAt(i)->name == name) return card()->childAt(i);
        return nullptr;
    }
    void showList(const char* button) {
        tap(*named(button));
        h.frames(130);  // the 2 s scroll to item 6
    }
    // Item n of the list shown, brought into view and tapped.
    void choose(int n) {
        // List items count from 0 while n counts from 1, so choose(1) taps item(0). The scroll has
        // to come first, because the tap reads the item's place on the stage.
        card()->list()->scrollToItem(n - 1, 0);
        tap(*card()->list()->item(n - 1));
    }
    // A deleted piece leaves a null in its place, so size() counts places and this counts the
    // pieces still there.
    int live(const auto& pieces) {
        int k = 0;
        for (auto* p : pieces) k += p != nullptr;
        return k;
    }
    // A finger drawn across the stage in steps, one frame apart.
    void stroke(Point a, Point b, int steps = 10) {
        touch(1, TouchPhase::Began, a);
        // The product is a float before it is divided, so the steps are even: from 500 to 700 in
        // ten steps the finger goes to 520, 540 and so on, ending exactly on b.
        for (int s = 1; s <= steps; ++s)
            touch(1, TouchPhase::Moved, {a.x + (b.x - a.x) * s / steps, a.y + (b.y - a.y) * s / steps});
        touch(1, TouchPhase::Ended, b);
    }
};

}  // namespace

TEST(GreetingCardScreen, OpensOnTheElementsListWithItsGreeting) {
    OnCard t;
    auto* c = t.card();
    EXPECT_EQ(t.h.game().whichScreenMI, Game::GREETINGCARD);
    EXPECT_EQ(c->name, "elementsButton");
    EXPECT_EQ(c->list()->numItems(), 106);
    EXPECT_FALSE(c->painting);
    auto played = t.h.engine().audio.takePlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "greetings/Greetings"), played.end());
    // The list sits inside the card's left edge, its border above it.
    const R::Card card = c->cardArea();
    EXPECT_GE(c->list()->stageBounds().x, card.x);
    // A lower child index is drawn earlier, so the border covers the list's edge.
    EXPECT_LT(c->childIndex(c->list()), c->childIndex(t.named("boardUp")));
    t.showList("frameButton");
    EXPECT_EQ(c->list()->numItems(), 26);
    EXPECT_GT(c->list()->scrollPosition(), 0) << "scrolled so that item 6 shows";
    t.showList("greetingButton");
    EXPECT_EQ(c->list()->numItems(), 19);
    t.showList("colorButton");
    EXPECT_EQ(c->list()->numItems(), 14);
}

TEST(GreetingCardScreen, FrameOneHidesAShownFrameAndLoadsWhenNoneIsShown) {
    OnCard t;
    auto* c = t.card();
    t.showList("frameButton");
    t.choose(1);
    // frameAround stays null until the first frame's picture has arrived.
    ASSERT_TRUE(t.h.until([&] { return c->frameAround != nullptr; }));
    EXPECT_TRUE(c->frameAround->visible) << "with no frame shown, frame 1 is a frame like any other";
    t.choose(3);
    // The pointer is already set by now, so waiting on it would return at once; a few frames are
    // run instead for the new picture.
    t.h.frames(3);
    EXPECT_EQ(c->frameAround->texture().texture->width(), 1600);
    t.choose(1);
    t.h.frames(3);
    // Hiding keeps the object and only makes it invisible, which is why the wait after the next
    // choice is on visible and not on the pointer.
    EXPECT_FALSE(c->frameAround->visible);
    t.choose(5);
    ASSERT_TRUE(t.h.until([&] { return c->frameAround->visible; }));
    EXPECT_LT(c->childIndex(c->frameAround), c->childIndex(c->list())) << "the list and border stay above it";
}

TEST(GreetingCardScreen, ASecondChoiceWhileOneLoadsIsDropped) {
    OnCard t;
    auto* c = t.card();
    // Two choices in one frame: the second comes while the first picture is on its way.
    c->list()->onSelect(0);
    // onSelect is called directly because a tap runs a frame for each touch, and the first picture
    // could arrive in between.
    c->list()->onSelect(1);
    t.h.frames(10);
    // One element after ten frames shows that the second choice was dropped and not queued.
    EXPECT_EQ(c->elements.size(), 1u);
    t.choose(3);
    ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 2; }));
    auto* e = c->elements[1];
    // elementIndex is the element's place in elements, and swingElement uses the same numbering,
    // with -1 for none pulsing.
    EXPECT_EQ(e->elementIndex, 1);
    EXPECT_NEAR(e->x, 0.5f * t.W(), 0.01f);
    EXPECT_NEAR(e->y, 0.5f * t.H(), 0.01f);
    EXPECT_EQ(c->swingElement, 1) << "the newest pulses";
    EXPECT_TRUE(e->signX->visible) << "an element's pulse shows its sign";
    const float w = e->pieceW();
    // A whole pulse takes about 102 frames, so twenty catch it partway. The height has to follow
    // the width by the same ratio throughout.
    t.h.frames(20);
    EXPECT_NE(e->pieceW(), w);
    EXPECT_NEAR(e->pieceH() / e->pieceW(), e->ratio, 1e-3f);
}

TEST(GreetingCardScreen, DraggingStopsAtTheCardEdgeOnOneAxisOnly) {
    OnCard t;
    auto* c = t.card();
    t.choose(10);
    ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
    auto* e = c->elements[0];
    const R::Card card = c->cardArea();
    // A piece's x and y are its centre, so this touch lands in its middle.
    t.touch(1, TouchPhase::Began, {e->x, e->y});
    EXPECT_EQ(c->swingElement, -1) << "a touch stops the pulse";
    EXPECT_TRUE(e->signX->visible);
    t.touch(1, TouchPhase::Moved, {700, 300});
    EXPECT_FLOAT_EQ(e->x, 700);
    EXPECT_FLOAT_EQ(e->y, 300);
    // Half the piece is wider than 5 pixels, so this x is past the limit while y is still free to
    // follow.
    t.touch(1, TouchPhase::Moved, {card.right() - 5, 350});  // too far right: x stays
    EXPECT_FLOAT_EQ(e->x, 700);
    EXPECT_FLOAT_EQ(e->y, 350);
    t.touch(1, TouchPhase::Ended, {card.right() - 5, 350});
    // The sign goes 181 frames after the last touch on an element.
    t.h.frames(170);
    EXPECT_TRUE(e->signX->visible);
    t.h.frames(15);
    EXPECT_FALSE(e->signX->visible);
}

TEST(GreetingCardScreen, PinchingGrowsUntilAnEdgeAndShrinksToTheFloor) {
    OnCard t;
    auto* c = t.card();
    t.choose(20);
    ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
    auto* e = c->elements[0];
    const float step = R::kPinchStep * t.W();
    t.touch(1, TouchPhase::Began, {e->x, e->y});
    t.touch(1, TouchPhase::Ended, {e->x, e->y});  // stops the pulse
    const float w0 = e->pieceW();
    const Point f1{e->x - 10, e->y};
    t.touch(1, TouchPhase::Began, f1);
    t.touch(2, TouchPhase::Began, {e->x + 10, e->y});
    float gap = 20;
    for (int i = 0; i < 5; ++i) {
        gap += step * 1.5f;
        t.touch(2, TouchPhase::Moved, {f1.x + gap, f1.y});
    }
    EXPECT_NEAR(e->pieceW(), w0 + 5 * step, 0.01f);
    EXPECT_NEAR(e->pieceH(), (w0 + 5 * step) * e->ratio, 0.01f);
    // Spread far: it grows until it would leave the card, then no more.
    for (int i = 0; i < 200; ++i) {
        gap += step * 1.5f;
        t.touch(2, TouchPhase::Moved, {f1.x + gap, f1.y});
    }
    const R::Card card = c->cardArea();
    const float big = e->pieceW();
    EXPECT_LT(big, card.w);
    EXPECT_LE(e->y + 0.6f * e->pieceH(), card.bottom() + R::kPinchStep * t.W());
    // Closing shrinks, but never below 0.04 W: the second finger comes down far off and closes in,
    // three times over.
    for (int round = 0; round < 12; ++round) {
        t.touch(2, TouchPhase::Ended, {0, 0});
        gap = e->pieceW() / 2 - 2;  // still on the piece (the first finger holds its centre)
        t.touch(2, TouchPhase::Began, {f1.x + gap, f1.y});
        while (gap > 30) {
            gap -= step * 1.5f;
            t.touch(2, TouchPhase::Moved, {f1.x + gap, f1.y});
        }
    }
    EXPECT_LT(e->pieceW(), big);
    EXPECT_GE(e->pieceW(), R::kMinPieceW * t.W() - 0.01f);
    EXPECT_LT(e->pieceW(), R::kMinPieceW * t.W() + step);
    EXPECT_GE(e->pieceW(), 2.5f * e->signX->width()) << "the smallest piece stays well larger than its delete sign";
    EXPECT_GT(e->pieceH(), 0);
    // The second finger lifting, on the card, leaves the piece where the first finger holds it.
    const Point held{e->x, e->y};
    t.touch(2, TouchPhase::Ended, {held.x + 100, held.y + 50});
    EXPECT_FLOAT_EQ(e->x, held.x);
    EXPECT_FLOAT_EQ(e->y, held.y);
    t.touch(1, TouchPhase::Ended, {0, 0});
}

// Touches as a hand makes them on a placed element 0.16 W wide: the first finger takes hold off
// its centre, a second one (if any) comes down 80 to 150 px away, often off the piece, and one
// finger moves. After a pinch the second finger lifts and the first drags on.
TEST(GreetingCardScreen, APieceFollowsTheHandThatHoldsIt) {
    struct Case {
        const char* name;
        Point first;       // from the piece's centre
        bool second;       // a second finger
        Point secondAt;    // from the first finger
        int moving;        // the finger that moves: 1 or 2
        Point move;        // how far, in 5 steps
        int grows;         // +1 grows, -1 shrinks, 0 keeps its size
        Point centreMoves; // how far the centre goes meanwhile
    };
    const Case cases[] = {
        {"taken by its edge, the centre keeps its offset", {60, -50}, false, {}, 1, {80, 40}, 0, {80, 40}},
        {"80 px apart, the second off the piece, spread", {-40, 0}, true, {-80, 0}, 2, {-60, 0}, +1, {}},
        {"110 px apart, the second off the piece, spread", {-40, 0}, true, {-110, 0}, 2, {-60, 0}, +1, {}},
        {"150 px apart upright, the second off the piece, spread", {0, 20}, true, {0, -150}, 2, {0, -60}, +1, {}},
        {"120 px apart, the second off the piece, closed", {30, 0}, true, {120, 0}, 2, {-60, 0}, -1, {}},
        {"the first finger spreads from a second on the piece", {-50, 0}, true, {100, 0}, 1, {-60, 0}, +1, {}},
        {"a second finger far off draws nothing on the piece", {0, 0}, true, {400, 0}, 2, {100, 0}, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OnCard t;
        auto* c = t.card();
        t.choose(7);
        ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
        auto* e = c->elements[0];
        t.tapAt({e->x, e->y});  // stops the pulse
        e->setPieceSize(0.16f * t.W(), 0.16f * t.W() * e->ratio);
        e->x = 640;
        e->y = 380;
        t.h.frames(1);
        const float w0 = e->pieceW();
        const Point c0{e->x, e->y};
        const Point f1{c0.x + k.first.x, c0.y + k.first.y};
        const Point f2{f1.x + k.secondAt.x, f1.y + k.secondAt.y};
        t.touch(1, TouchPhase::Began, f1);
        if (k.second) t.touch(2, TouchPhase::Began, f2);
        const Point from = k.moving == 1 ? f1 : f2;
        for (int s = 1; s <= 5; ++s)
            t.touch(k.moving, TouchPhase::Moved, {from.x + k.move.x * s / 5, from.y + k.move.y * s / 5});
        const float w1 = e->pieceW();
        if (k.grows > 0) EXPECT_GT(w1, w0 + 1);
        if (k.grows < 0) EXPECT_LT(w1, w0 - 1);
        if (k.grows == 0) EXPECT_FLOAT_EQ(w1, w0);
        EXPECT_NEAR(e->x, c0.x + k.centreMoves.x, 0.01f);
        EXPECT_NEAR(e->y, c0.y + k.centreMoves.y, 0.01f);
        EXPECT_TRUE(c->drawing()->strokes().empty());
        // The second finger lifts; the one left drags on from where it holds the piece.
        const Point at1 = k.moving == 1 ? Point{f1.x + k.move.x, f1.y + k.move.y} : f1;
        if (k.second) t.touch(2, TouchPhase::Ended, k.moving == 2 ? Point{f2.x + k.move.x, f2.y + k.move.y} : f2);
        const Point c1{e->x, e->y};
        t.touch(1, TouchPhase::Moved, {at1.x + 30, at1.y + 20});
        EXPECT_NEAR(e->x, c1.x + 30, 0.01f) << "no jump when a finger of the pinch lifts";
        EXPECT_NEAR(e->y, c1.y + 20, 0.01f);
        t.touch(1, TouchPhase::Ended, {at1.x + 30, at1.y + 20});
    }
}

// What the child sees of the pen matches what a stroke does: a marked colour draws in that
// colour, the marked sponge draws white, and with nothing marked nothing draws; and a tap on a
// colour after painting stopped paints again.
TEST(GreetingCardScreen, ThePenShownIsThePenThatDraws) {
    enum Step { Colour12, Colour5, TouchPiece, Erase, ElementsThenColours };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int drawn;  // colour item the stroke comes in, 0 white, -1 none
    };
    const Case cases[] = {
        {"a colour paints", {Colour12}, 12},
        {"touching a piece stops painting and unmarks the colour", {Colour12, TouchPiece}, -1},
        {"the same colour again paints after a piece was touched", {Colour12, TouchPiece, Colour12}, 12},
        {"erasing marks the sponge", {Colour12, Erase}, 0},
        {"after erasing the colour before paints again", {Colour12, Erase, Colour12}, 12},
        {"reopening the colours marks the pen", {Colour5, ElementsThenColours}, 5},
        {"erasing while painting is off marks nothing", {Colour12, TouchPiece, Erase}, -1},
    };
    const uint32_t kColour[] = {0xFFFFFF, 0, 0, 0, 0, 0x97C451, 0, 0, 0, 0, 0, 0, 0xEA3946};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OnCard t;
        auto* c = t.card();
        t.choose(7);
        ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
        auto* e = c->elements[0];
        e->x = 900;
        e->y = 250;
        t.showList("colorButton");
        for (Step s : k.steps) {
            if (s == Colour12 || s == Colour5) t.choose(s == Colour12 ? 12 : 5);
            if (s == TouchPiece) t.tapAt({e->x, e->y});
            if (s == Erase) t.tap(*t.named("deleteButoon"));
            if (s == ElementsThenColours) t.showList("elementsButton"), t.showList("colorButton");
        }
        ASSERT_NE(c->spongeMark(), nullptr);
        const int marked = c->list()->selectedIndex();
        const bool sponge = c->spongeMark()->visible;
        EXPECT_FALSE(marked >= 0 && sponge) << "one pen marked at a time";
        const size_t before = c->drawing()->strokes().size();
        t.stroke({450, 500}, {650, 500});
        const auto& strokes = c->drawing()->strokes();
        const int drawn = strokes.size() == before ? -1
                          : strokes.back().color == engine::Color::rgb(kColour[0]) ? 0
                          : strokes.back().color == engine::Color::rgb(kColour[12]) ? 12
                          : strokes.back().color == engine::Color::rgb(kColour[5]) ? 5
                                                                                    : 99;
        EXPECT_EQ(drawn, k.drawn);
        EXPECT_EQ(drawn, sponge ? 0 : marked >= 0 ? marked + 1 : -1) << "the mark shows the pen that draws";
    }
}

// Once the list has hidden, what raises the border (a piece touched, the first frame placed)
// leaves the list under the panel, so the category buttons stay uncovered and tappable.
TEST(GreetingCardScreen, AHiddenListStaysUnderThePanel) {
    enum Action { TouchPiece, FirstFrame };
    for (Action action : {TouchPiece, FirstFrame}) {
        SCOPED_TRACE(action == TouchPiece ? "a piece touched" : "the first frame placed");
        OnCard t;
        auto* c = t.card();
        t.choose(7);
        ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
        if (action == FirstFrame) t.showList("frameButton");
        t.h.frames(610);
        ASSERT_TRUE(c->listHidden());
        const float hiddenX = c->list()->x;
        if (action == TouchPiece) t.tapAt({c->elements[0]->x, c->elements[0]->y});
        if (action == FirstFrame) {
            c->list()->onSelect(3);  // a choice reported while the list is away
            ASSERT_TRUE(t.h.until([&] { return c->frameAround != nullptr; }));
        }
        EXPECT_TRUE(c->listHidden());
        EXPECT_FLOAT_EQ(c->list()->x, hiddenX);
        EXPECT_LT(c->childIndex(c->list()), c->childIndex(t.named("leftPanel")));
        EXPECT_GT(c->childIndex(t.named("boardUp")), c->childIndex(c->elements[0])) << "the border is raised";
        for (const char* button : {"frameButton", "elementsButton", "greetingButton", "colorButton"}) {
            engine::Node* hit = t.h.engine().stage.hitTest(t.centre(*t.named(button)));
            while (hit && hit->parent() != c) hit = hit->parent();
            EXPECT_EQ(hit, t.named(button)) << button;
        }
    }
}

TEST(GreetingCardScreen, DeletingOneElementLeavesTheOthersSignsWorking) {
    OnCard t;
    auto* c = t.card();
    for (int n : {4, 5}) {
        // The count is remembered and waited on for each element, because a second choice made
        // during a load would be dropped.
        const size_t before = c->elements.size();
        t.choose(n);
        ASSERT_TRUE(t.h.until([&] { return c->elements.size() == before + 1; }));
    }
    auto* second = c->elements[1];
    second->x = 400;  // apart from the first
    // Touching the piece shows its sign, which must be visible before it can be tapped.
    t.touch(1, TouchPhase::Began, {second->x, second->y});
    t.touch(1, TouchPhase::Ended, {second->x, second->y});
    ASSERT_TRUE(second->signX->visible);
    t.tap(*second->signX);
    t.h.frames(1);
    // Deleting empties the place and does not close the gap, so the other elements keep their
    // indexes. The pointer second is not used after this.
    EXPECT_EQ(c->elements[1], nullptr);
    auto* first = c->elements[0];
    ASSERT_NE(first, nullptr);
    t.touch(1, TouchPhase::Began, {first->x, first->y});
    t.touch(1, TouchPhase::Ended, {first->x, first->y});
    t.tap(*first->signX);
    t.h.frames(1);
    EXPECT_EQ(t.live(c->elements), 0);
    // The places stay: the next element takes place 2.
    t.choose(6);
    ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 3; }));
    EXPECT_EQ(c->elements[2]->elementIndex, 2);
}

TEST(GreetingCardScreen, PhotosComeScaledAndUprightAndReturnAfterDeleting) {
    OnCard t;
    auto* c = t.card();
    auto* camera = dynamic_cast<engine::HeadlessCamera*>(&t.h.engine().camera);
    ASSERT_NE(camera, nullptr);
    t.tap(*c->cameraButton());
    EXPECT_FALSE(c->cameraButton()->enabled);
    ASSERT_TRUE(camera->open());
    ASSERT_TRUE(camera->answer(photoPng(4000, 3000)));
    ASSERT_TRUE(t.h.until([&] { return c->picture != nullptr; }));
    EXPECT_TRUE(c->cameraButton()->enabled);
    EXPECT_EQ(c->picture->element->texture().texture->width(), 2048);
    EXPECT_EQ(c->picture->element->texture().texture->height(), 1536);
    EXPECT_NEAR(c->picture->pieceW(), R::kPhotoW * t.W(), 0.5f);
    EXPECT_FLOAT_EQ(c->picture->ratio, 0.75f);
    EXPECT_NE(c->swingPicture, -1);
    // Deleted, then a portrait one: back in the middle, upright in its own shape, pulsing.
    t.touch(1, TouchPhase::Began, {c->picture->x, c->picture->y});
    t.touch(1, TouchPhase::Moved, {750, 350});
    t.touch(1, TouchPhase::Ended, {750, 350});
    t.tap(*c->picture->signX);
    EXPECT_FALSE(c->picture->visible);
    t.tap(*c->cameraButton());
    ASSERT_TRUE(camera->answer(photoPng(300, 400)));
    ASSERT_TRUE(t.h.until([&] { return c->picture->visible; }));
    EXPECT_NEAR(c->picture->ratio, 4.0f / 3, 1e-4f);
    EXPECT_NEAR(c->picture->x, 0.5f * t.W(), 0.01f);
    EXPECT_NE(c->swingPicture, -1);
    // A cancel gives the button back.
    t.tap(*c->cameraButton());
    ASSERT_TRUE(camera->answer(""));
    t.h.frames(2);
    EXPECT_TRUE(c->cameraButton()->enabled);
    // A file that is no picture is refused with a word to the grown-up; closing it gives the button back.
    t.tap(*c->cameraButton());
    ASSERT_TRUE(camera->answer("not a picture"));
    t.h.frames(2);
    const engine::AlertRequest* alert = t.h.engine().alerts.top();
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(alert->message.find("PNG"), std::string::npos);
    EXPECT_FALSE(c->cameraButton()->enabled);
    ASSERT_TRUE(t.h.engine().alerts.press(0));
    t.h.frames(2);
    EXPECT_TRUE(c->cameraButton()->enabled);
}

// A PNG signature and header claiming w x h, and nothing after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int k = 24; k >= 0; k -= 8) s += char(v >> k & 0xff);
    return s + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
}

// What goes wrong with a photo or a share is told to the grown-up in a short alert, and closing
// it gives the button back.
TEST(GreetingCardScreen, TheGrownUpIsToldWhyThereIsNoPhotoOrShare) {
    struct Case {
        const char* name;
        std::function<void(OnCard&, engine::HeadlessCamera&, engine::HeadlessShare&)> act;
        std::string told;  // a part of the alert's message
        bool shareButton;  // the button that comes back (else the camera's)
    };
    const Case cases[] = {
        {"no camera: where to put a photo",
         [](OnCard& t, engine::HeadlessCamera& camera, engine::HeadlessShare&) {
             camera.setAvailable(false, "/home/child/Pictures/Otipele/photos");
             t.tap(*t.card()->cameraButton());
         },
         "/home/child/Pictures/Otipele/photos", false},
        {"a photo that is no PNG or JPEG",
         [](OnCard& t, engine::HeadlessCamera& camera, engine::HeadlessShare&) {
             t.tap(*t.card()->cameraButton());
             camera.answer("<svg width='30000' height='30000'/>");
         },
         "PNG או JPEG", false},
        {"a photo too large to take",
         [](OnCard& t, engine::HeadlessCamera& camera, engine::HeadlessShare&) {
             t.tap(*t.card()->cameraButton());
             camera.answer(pngHeader(30000, 30000));
         },
         "גדולה מדי", false},
        {"a share folder that cannot be written",
         [](OnCard& t, engine::HeadlessCamera&, engine::HeadlessShare& share) {
             t.tap(*t.card()->shareButton());
             t.h.engine().answerGate(true);
             t.h.frames(1);
             share.fail("/home/child/Pictures/Otipele");
         },
         "/home/child/Pictures/Otipele", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        OnCard t;
        auto* camera = dynamic_cast<engine::HeadlessCamera*>(&t.h.engine().camera);
        auto* share = dynamic_cast<engine::HeadlessShare*>(&t.h.engine().share);
        ASSERT_TRUE(camera && share);
        k.act(t, *camera, *share);
        t.h.frames(3);
        const engine::AlertRequest* alert = t.h.engine().alerts.top();
        ASSERT_NE(alert, nullptr);
        EXPECT_NE(alert->message.find(k.told), std::string::npos) << alert->message;
        EXPECT_TRUE(t.card()->picture == nullptr);
        ASSERT_TRUE(t.h.engine().alerts.press(0));
        t.h.frames(2);
        EXPECT_TRUE((k.shareButton ? t.card()->shareButton() : t.card()->cameraButton())->enabled);
    }
}

TEST(GreetingCardScreen, TheCameraButtonLooksAgainAtEveryTap) {
    OnCard t;
    auto* camera = dynamic_cast<engine::HeadlessCamera*>(&t.h.engine().camera);
    ASSERT_NE(camera, nullptr);
    camera->setAvailable(false, "/photos");
    t.tap(*t.card()->cameraButton());
    ASSERT_TRUE(t.h.engine().alerts.press(0));
    t.h.frames(2);
    EXPECT_FALSE(camera->open());
    // A photo put in the folder meanwhile: the next tap takes it.
    camera->setAvailable(true);
    t.tap(*t.card()->cameraButton());
    ASSERT_TRUE(camera->open());
    ASSERT_TRUE(camera->answer(photoPng(300, 400)));
    ASSERT_TRUE(t.h.until([&] { return t.card()->picture != nullptr; }));
    EXPECT_EQ(t.h.engine().alerts.top(), nullptr);
}

TEST(GreetingCardScreen, DrawingErasingAndDrawingInWhiteAfterwards) {
    OnCard t;
    auto* c = t.card();
    const R::Card card = c->cardArea();
    t.stroke({500, 300}, {700, 300});
    EXPECT_TRUE(c->drawing()->strokes().empty()) << "no painting before a colour is chosen";
    t.showList("colorButton");
    t.choose(12);
    EXPECT_TRUE(c->painting);
    t.stroke({500, 300}, {700, 300});
    ASSERT_EQ(c->drawing()->strokes().size(), 1u);
    EXPECT_EQ(c->drawing()->strokes()[0].color, engine::Color::rgb(0xEA3946));
    // Started on the panel left of the card: the line begins where the finger came onto it.
    t.stroke({20, 400}, {600, 400}, 20);
    ASSERT_EQ(c->drawing()->strokes().size(), 2u);
    EXPECT_GE(c->drawing()->strokes()[1].points.front().x, card.x);
    EXPECT_LT(c->drawing()->strokes()[1].points.front().x, card.x + 40);
    t.tap(*t.named("deleteButoon"));
    EXPECT_TRUE(c->drawing()->strokes().empty());
    EXPECT_TRUE(c->painting) << "erasing leaves painting as it was";
    t.stroke({500, 350}, {700, 350});
    ASSERT_EQ(c->drawing()->strokes().size(), 1u);
    EXPECT_EQ(c->drawing()->strokes()[0].color, engine::Color::rgb(0xFFFFFF));
    t.choose(12);  // no longer marked once the sponge took over, so a choice again
    t.stroke({500, 380}, {700, 380});
    EXPECT_EQ(c->drawing()->strokes().back().color, engine::Color::rgb(0xEA3946));
    t.choose(12);  // the colour still selected: nothing changes
    t.stroke({500, 390}, {700, 390});
    EXPECT_EQ(c->drawing()->strokes().back().color, engine::Color::rgb(0xEA3946));
    t.choose(2);
    t.stroke({500, 420}, {700, 420});
    EXPECT_EQ(c->drawing()->strokes().back().color, engine::Color::rgb(0x1C75BC));
    // A second finger on the card while one draws adds nothing of its own.
    const size_t lines = c->drawing()->strokes().size();
    t.touch(1, TouchPhase::Began, {500, 460});
    t.touch(2, TouchPhase::Began, {800, 300});
    for (int k = 1; k <= 5; ++k) {
        t.touch(1, TouchPhase::Moved, {500.0f + 30 * k, 460});
        t.touch(2, TouchPhase::Moved, {800, 300.0f + 30 * k});
    }
    t.touch(2, TouchPhase::Ended, {800, 450});
    t.touch(1, TouchPhase::Ended, {650, 460});
    ASSERT_EQ(c->drawing()->strokes().size(), lines + 1);
    for (const Point& q : c->drawing()->strokes().back().points) EXPECT_FLOAT_EQ(q.y, 460);
}

TEST(GreetingCardScreen, TheListHidesAfterSixHundredFramesAndATouchBringsItBack) {
    OnCard t;
    auto* c = t.card();
    const float shownX = c->list()->x;
    // These two waits stand on either side of the 600 frames: the list must still be there after
    // the first and gone after the second.
    t.h.frames(590);
    EXPECT_FALSE(c->listHidden());
    t.h.frames(15);
    // ASSERT is used because the rest of the test only makes sense with the list tucked away.
    ASSERT_TRUE(c->listHidden());
    EXPECT_LT(c->list()->x, shownX);
    EXPECT_LT(c->childIndex(c->list()), c->childIndex(t.named("leftPanel")));
    // Its right edge still shows beyond the panel; a touch there brings it back, choosing nothing.
    const auto b = c->list()->stageBounds();
    // The point is taken just inside the right edge, the only part not covered by the panel now
    // drawn above the list.
    t.tapAt({b.right() - 3, b.y + 0.1f * b.h});
    EXPECT_FALSE(c->listHidden());
    EXPECT_FLOAT_EQ(c->list()->x, shownX);
    EXPECT_TRUE(c->elements.empty());
    // The timer was restarted by the tap and one frame has run since.
    EXPECT_EQ(c->timerHideList, R::kHideListFrames - 1);
}

TEST(GreetingCardScreen, TheSharedPictureIsTheCardWithoutListOrSigns) {
    OnCard t;
    auto* c = t.card();
    const R::Card card = c->cardArea();
    t.choose(44);  // a red heart
    ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
    auto* e = c->elements[0];
    e->x = 800;
    e->y = 400;
    t.showList("colorButton");
    t.choose(2);
    t.stroke({400, 200}, {700, 200});
    t.touch(1, TouchPhase::Began, {e->x, e->y});
    t.touch(1, TouchPhase::Ended, {e->x, e->y});  // stops the pulse, shows its sign
    ASSERT_TRUE(e->signX->visible);
    ASSERT_TRUE(c->list()->visible);

    // The screen as the child sees it, list and sign included.
    engine::Picture seen;
    seen.width = int(t.W());
    seen.height = int(t.H());
    ASSERT_TRUE(t.h.engine().textures.renderToRgba(t.h.engine().stage.root(), seen.width, seen.height, seen.rgba));
    const Point item = t.centre(*c->list()->item(1));
    // The sign's red rim, left of its white cross, off the piece it belongs to.
    const Point sign = {t.centre(*e->signX).x - 0.3f * e->signX->width(), t.centre(*e->signX).y};

    t.tap(*c->shareButton());
    EXPECT_FALSE(c->shareButton()->enabled);
    EXPECT_TRUE(t.h.engine().share.history().empty()) << "not before the grown-ups' question";
    ASSERT_TRUE(t.h.engine().answerGate(true));
    t.h.frames(1);
    EXPECT_FALSE(c->shareButton()->enabled);
    const auto history = t.h.engine().share.history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text, "ברכה מחבר שלומד קריאה וכתיבה");
    EXPECT_NE(history[0].link.find("Google Play"), std::string::npos);
    const engine::Picture shared = engine::Picture::fromPng(history[0].picturePng);
    EXPECT_NEAR(shared.width, 0.7f * card.w, 1.5f);
    EXPECT_NEAR(shared.height, 0.7f * 1.01f * card.h, 1.5f);

    const float x0 = std::round(card.x), y0 = std::round(card.y);
    auto at = [&](Point p) { return shared.pixel(int((p.x - x0) * 0.7f), int((p.y - y0) * 0.7f)) >> 8; };
    auto green = [](uint32_t rgb) { return int(rgb >> 8 & 0xff); };
    EXPECT_NE(seen.pixel(int(item.x), int(item.y)) >> 8, 0xffffffu) << "the list was on the screen";
    EXPECT_EQ(at(item), 0xffffffu) << "and is not in the shared card";
    EXPECT_LT(green(seen.pixel(int(sign.x), int(sign.y)) >> 8), 140) << "the red sign was on the screen";
    EXPECT_GT(green(at(sign)), 180) << "and is not in the shared card";
    const uint32_t line = at({550, 200});
    EXPECT_NEAR(int(line >> 16), 0x1C, 3);
    EXPECT_NEAR(green(line), 0x75, 3);
    // Away from the list and the sign the shared card is the screen's card, scaled.
    const engine::Picture expected = seen.copyRect(card.x, card.y, card.w, 1.01f * card.h).scaled(0.7);
    ASSERT_EQ(expected.width, shared.width);
    long diff = 0, n = 0;
    for (int y = 0; y < shared.height; ++y)
        for (int x = int(0.3f * shared.width); x < int(0.5f * shared.width); ++x, ++n)
            for (int k = 0; k < 3; ++k)
                diff += std::abs(int(shared.rgba[(size_t(y) * size_t(shared.width) + size_t(x)) * 4 + size_t(k)]) -
                                 int(expected.rgba[(size_t(y) * size_t(shared.width) + size_t(x)) * 4 + size_t(k)]));
    EXPECT_LT(double(diff) / double(n * 3), 0.5);

    // The answer gives the button back; the list stays away until a category is chosen.
    ASSERT_TRUE(t.h.engine().share.finish(true));
    t.h.frames(2);
    EXPECT_TRUE(c->shareButton()->enabled);
    EXPECT_FALSE(c->list()->visible);
    t.showList("frameButton");
    EXPECT_TRUE(c->list()->visible);
}

TEST(GreetingCardScreen, AWrongAnswerToTheGrownUpsQuestionSharesNothingAndGivesTheButtonBack) {
    OnCard t;
    t.tap(*t.card()->shareButton());
    EXPECT_FALSE(t.card()->shareButton()->enabled);
    ASSERT_TRUE(t.h.engine().answerGate(false));
    t.h.frames(1);
    // Nothing else would turn the button on again after a wrong answer, as no sheet opens that
    // could finish.
    EXPECT_TRUE(t.card()->shareButton()->enabled);
    EXPECT_TRUE(t.h.engine().share.history().empty());
    EXPECT_FALSE(t.h.engine().share.open());
}

TEST(GreetingCardScreen, WithNoShareSheetTheButtonComesBackAtOnce) {
    OnCard t;
    auto* share = dynamic_cast<engine::HeadlessShare*>(&t.h.engine().share);
    ASSERT_NE(share, nullptr);
    // Set before the tap, because the button's handler is what finds out that sharing is
    // unavailable. No question is answered in this test, yet the button must be usable right after
    // the tap.
    share->setAvailable(false);
    t.tap(*t.card()->shareButton());
    EXPECT_TRUE(t.card()->shareButton()->enabled);
    EXPECT_TRUE(share->history().empty());
}

// An asset tree like the baked one but with element 1 damaged and frame 2 missing.
struct DamagedAssets {
    std::filesystem::path root;
    // Kept as a string and not as getenv's pointer, which the later setenv may make invalid.
    std::string before;
    DamagedAssets() {
        namespace fs = std::filesystem;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        before = assets ? assets : ".";
        const fs::path baked = fs::path(before) / "GeneralAssets";
        // A writable array, because mkdtemp replaces the X's in place with the name it has made.
        char tmpl[] = "/tmp/otipele-card-assets-XXXXXX";
        root = mkdtemp(tmpl);
        // Makes a real directory and links every entry of the source into it, except the names in
        // own, which the caller supplies or leaves out.
        auto mirror = [](const fs::path& from, const fs::path& to, const std::set<std::string>& own) {
            fs::create_directories(to);
            for (const auto& e : fs::directory_iterator(from))
                if (!own.count(e.path().filename().string())) fs::create_symlink(e.path(), to / e.path().filename());
        };
        mirror(baked, root / "GeneralAssets", {"greetingCards"});
        // Each directory on the way to a changed file must be a real one, so it is kept out of the
        // links one level up and mirrored here. Through a linked directory the writes below would
        // land in the baked assets.
        mirror(baked / "greetingCards", root / "GeneralAssets/greetingCards", {"elements", "frames"});
        mirror(baked / "greetingCards/elements", root / "GeneralAssets/greetingCards/elements", {"element1.png"});
        mirror(baked / "greetingCards/frames", root / "GeneralAssets/greetingCards/frames", {"frame2.png"});
        // element1.png was not linked, so this creates a new file and leaves the baked one alone.
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the game starts.
        std::ofstream(root / "GeneralAssets/greetingCards/elements/element1.png") << "not a picture";
        setenv("OTIPELE_ASSETS", root.c_str(), 1);
    }
    ~DamagedAssets() {
        // The variable is restored before the tree goes. remove_all deletes the links themselves
        // and does not follow them, so the baked files stay.
        setenv("OTIPELE_ASSETS", before.c_str(), 1);
        std::filesystem::remove_all(root);
    }
};

TEST(GreetingCardScreen, APictureThatFailsToLoadLeavesItsKindChoosable) {
    // The order of these two matters: the assets path must be set before the game starts, and as
    // locals are destroyed in reverse, the game ends before its assets are removed.
    DamagedAssets damaged;
    OnCard t;
    auto* c = t.card();
    t.choose(1);  // damaged
    t.h.frames(3);
    EXPECT_TRUE(c->elements.empty());
    // Left false after a failure, this flag would make every later element choice be dropped as if
    // a picture were still loading.
    EXPECT_TRUE(c->alowLoadElement) << "the next element may still load";
    // Choosing the item already selected does nothing, so a failed load has to clear the selection
    // for a second try to count.
    EXPECT_EQ(c->list()->selectedIndex(), -1) << "and the same item can be tried again";
    t.choose(2);
    ASSERT_TRUE(t.h.until([&] { return c->elements.size() == 1; }));
    t.showList("frameButton");
    t.choose(2);  // missing
    t.h.frames(3);
    // Frames have a flag of their own, and a missing file must free it just as a damaged one does
    // for elements.
    EXPECT_TRUE(c->alowLoadFrame);
    EXPECT_EQ(c->frameAround, nullptr);
    t.choose(3);
    ASSERT_TRUE(t.h.until([&] { return c->frameAround != nullptr; }));
}
