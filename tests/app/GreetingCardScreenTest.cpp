// The greeting-card maker on the headless platform: its lists, frames, pieces (one loading at a
// time, dragging, pinching, delete signs), the photo, drawing and erasing, the list's hiding, and
// the shared picture checked pixel by pixel against the screen it was taken from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // The width is taken only once the pulse has stopped; otherwise it would still be changing and
    // could not serve as the base for the sums below.
    const float w0 = e->pieceW();
    const Point f1{e->x - 10, e->y};
    t.touch(1, TouchPhase::Began, f1);
    t.touch(2, TouchPhase::Began, {e->x + 10, e->y});
    float gap = 20;
    for (int i = 0; i < 5; ++i) {
        // Each move opens the gap by one and a half steps, enough to pass the threshold, yet the
        // piece grows by just one step per move. Five moves therefore give w0 + 5 * step, however
        // far the fingers went.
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
    // Growing is checked against the size before the step, so the last step may carry the piece a
    // little past the limit; the allowance is one step.
    EXPECT_LE(e->y + 0.6f * e->pieceH(), card.bottom() + R::kPinchStep * t.W());
    // Closing shrinks, but never below 0.04 W: the second finger comes down far off and closes in,
    // three times over.
    for (int round = 0; round < 12; ++round) {
        t.touch(2, TouchPhase::Ended, {0, 0});
        // The second finger must land on the piece to count as a pinch, so each round can only
        // close from half the current width: a piece 300 wide starts at a gap of 148. One round is
        // not enough to reach the floor, so they are repeated.
        gap = e->pieceW() / 2 - 2;  // still on the piece (the first finger holds its centre)
        t.touch(2, TouchPhase::Began, {f1.x + gap, f1.y});
        while (gap > 30) {
            gap -= step * 1.5f;
            t.touch(2, TouchPhase::Moved, {f1.x + gap, f1.y});
        }
    }
    EXPECT_LT(e->pieceW(), big);
    EXPECT_GE(e->pieceW(), R::kMinPieceW * t.W() - 0.01f);
    // A step that would end below the floor is refused whole, so the piece stops somewhere less
    // than one step above it.
    EXPECT_LT(e->pieceW(), R::kMinPieceW * t.W() + step);
    EXPECT_GT(e->pieceH(), 0);
    // The second finger lifting, on the card, leaves the piece where the first finger holds it.
    const Point held{e->x, e->y};
    // The lift is given at a different point from the last move, so a piece that followed the
    // second finger would be seen to jump.
    t.touch(2, TouchPhase::Ended, {held.x + 100, held.y + 50});
    EXPECT_FLOAT_EQ(e->x, held.x);
    EXPECT_FLOAT_EQ(e->y, held.y);
    t.touch(1, TouchPhase::Ended, {0, 0});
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
    // The engine holds the camera by its interface; open() and answer(), which play the user's
    // part, are reached through the headless class.
    auto* camera = dynamic_cast<engine::HeadlessCamera*>(&t.h.engine().camera);
    ASSERT_NE(camera, nullptr);
    t.tap(*c->cameraButton());
    // The button stays off until the camera has answered, so a second request cannot be started
    // meanwhile.
    EXPECT_FALSE(c->cameraButton()->enabled);
    ASSERT_TRUE(camera->open());
    ASSERT_TRUE(camera->answer(photoPng(4000, 3000)));
    ASSERT_TRUE(t.h.until([&] { return c->picture != nullptr; }));
    EXPECT_TRUE(c->cameraButton()->enabled);
    EXPECT_EQ(c->picture->element->texture().texture->width(), 2048);
    // 4000 x 3000 is brought to 2048 on the longer side, and 3000 x 2048 / 4000 = 1536. The ratio
    // is height over width, here 0.75, and stays the same after scaling.
    EXPECT_EQ(c->picture->element->texture().texture->height(), 1536);
    EXPECT_NEAR(c->picture->pieceW(), R::kPhotoW * t.W(), 0.5f);
    EXPECT_FLOAT_EQ(c->picture->ratio, 0.75f);
    EXPECT_NE(c->swingPicture, -1);
    // Deleted, then a portrait one: back in the middle, upright in its own shape, pulsing.
    t.touch(1, TouchPhase::Began, {c->picture->x, c->picture->y});
    // The photo is dragged away from the middle first, so that finding the next one at half the
    // width shows it was really put back.
    t.touch(1, TouchPhase::Moved, {750, 350});
    t.touch(1, TouchPhase::Ended, {750, 350});
    t.tap(*c->picture->signX);
    // Deleting the photo hides its object and keeps it, so the wait for the next photo is on
    // visible and not on the pointer.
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
    t.tap(*c->cameraButton());
    // Bytes that cannot be read as a picture must also give the button back, or no further photo
    // could be taken.
    ASSERT_TRUE(camera->answer("not a picture"));
    t.h.frames(2);
    EXPECT_TRUE(c->cameraButton()->enabled);
}

TEST(GreetingCardScreen, DrawingErasingAndDrawingInWhiteAfterwards) {
    OnCard t;
    auto* c = t.card();
    const R::Card card = c->cardArea();
    t.stroke({500, 300}, {700, 300});
    EXPECT_TRUE(c->drawing()->strokes().empty()) << "no painting before a colour is chosen";
    t.showList("colorButton");
    // Item 12 is kPenColors[11], the red expected below.
    t.choose(12);
    EXPECT_TRUE(c->painting);
    t.stroke({500, 300}, {700, 300});
    // One press, drag and lift makes one stroke, however many moves it had.
    ASSERT_EQ(c->drawing()->strokes().size(), 1u);
    EXPECT_EQ(c->drawing()->strokes()[0].color, engine::Color::rgb(0xEA3946));
    // Started on the panel left of the card: the line begins where the finger came onto it.
    t.stroke({20, 400}, {600, 400}, 20);
    ASSERT_EQ(c->drawing()->strokes().size(), 2u);
    EXPECT_GE(c->drawing()->strokes()[1].points.front().x, card.x);
    EXPECT_LT(c->drawing()->strokes()[1].points.front().x, card.x + 40);
    // The name is a lookup key and must be spelled exactly as the screen spells it.
    t.tap(*t.named("deleteButoon"));
    EXPECT_TRUE(c->drawing()->strokes().empty());
    EXPECT_TRUE(c->painting) << "erasing leaves painting as it was";
    t.stroke({500, 350}, {700, 350});
    ASSERT_EQ(c->drawing()->strokes().size(), 1u);
    // Erasing also sets the pen back to white, though the list still has the earlier colour
    // selected.
    EXPECT_EQ(c->drawing()->strokes()[0].color, engine::Color::rgb(0xFFFFFF));
    t.choose(12);  // the colour still selected: nothing changes
    t.stroke({500, 380}, {700, 380});
    EXPECT_EQ(c->drawing()->strokes().back().color, engine::Color::rgb(0xFFFFFF));
    // A different item does count as a new choice, so the pen leaves white and takes
    // kPenColors[1].
    t.choose(2);
    t.stroke({500, 420}, {700, 420});
    EXPECT_EQ(c->drawing()->strokes().back().color, engine::Color::rgb(0x1C75BC));
    // A second finger on the card while one draws adds nothing of its own.
    const size_t lines = c->drawing()->strokes().size();
    t.touch(1, TouchPhase::Began, {500, 460});
    t.touch(2, TouchPhase::Began, {800, 300});
    for (int k = 1; k <= 5; ++k) {
        // The 500.0f makes the sum a float; an int variable in braces would be a narrowing
        // conversion and would not compile.
        t.touch(1, TouchPhase::Moved, {500.0f + 30 * k, 460});
        t.touch(2, TouchPhase::Moved, {800, 300.0f + 30 * k});
    }
    t.touch(2, TouchPhase::Ended, {800, 450});
    t.touch(1, TouchPhase::Ended, {650, 460});
    ASSERT_EQ(c->drawing()->strokes().size(), lines + 1);
    // The second finger stays at x 800 and moves between y 300 and 450, so any point of its own in
    // this stroke would have a y other than 460.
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
    // The heart is moved to the right, clear of the list, of the line drawn below and of the strip
    // compared at the end.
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
    // The screen is rendered before sharing, since sharing puts the list away. It serves both to
    // show that list and sign were there and as the source of the expected card.
    ASSERT_TRUE(t.h.engine().textures.renderToRgba(t.h.engine().stage.root(), seen.width, seen.height, seen.rgba));
    // Taken while the list is still visible. The selected item is the blue pen colour, so it
    // stands out against the white card.
    const Point item = t.centre(*c->list()->item(c->list()->selectedIndex()));
    // The sign's red rim, left of its white cross, off the piece it belongs to.
    const Point sign = {t.centre(*e->signX).x - 0.3f * e->signX->width(), t.centre(*e->signX).y};

    t.tap(*c->shareButton());
    EXPECT_FALSE(c->shareButton()->enabled);
    EXPECT_TRUE(t.h.engine().share.history().empty()) << "not before the grown-ups' question";
    ASSERT_TRUE(t.h.engine().answerGate(true));
    t.h.frames(1);
    // A right answer opens the share sheet, and the button stays off until that is finished.
    EXPECT_FALSE(c->shareButton()->enabled);
    const auto history = t.h.engine().share.history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].text, "ברכה מחבר שלומד קריאה וכתיבה");
    EXPECT_NE(history[0].link.find("Google Play"), std::string::npos);
    const engine::Picture shared = engine::Picture::fromPng(history[0].picturePng);
    // The shared picture is the card at 0.7 of its size, with one hundredth more height; the
    // allowance covers rounding to whole pixels.
    EXPECT_NEAR(shared.width, 0.7f * card.w, 1.5f);
    EXPECT_NEAR(shared.height, 0.7f * 1.01f * card.h, 1.5f);

    // The card's corner is rounded because the copied area starts on a whole pixel.
    const float x0 = std::round(card.x), y0 = std::round(card.y);
    // Turns a stage point into a pixel of the shared picture, and the shift drops alpha to leave
    // 0xRRGGBB. With the corner at x 136, stage x 550 becomes 414 x 0.7 = 289.8, so column 289.
    auto at = [&](Point p) { return shared.pixel(int((p.x - x0) * 0.7f), int((p.y - y0) * 0.7f)) >> 8; };
    // Green separates the two best: it is low in the sign's red and high in the light card behind
    // it.
    auto green = [](uint32_t rgb) { return int(rgb >> 8 & 0xff); };
    EXPECT_NE(seen.pixel(int(item.x), int(item.y)) >> 8, 0xffffffu) << "the list was on the screen";
    EXPECT_EQ(at(item), 0xffffffu) << "and is not in the shared card";
    EXPECT_LT(green(seen.pixel(int(sign.x), int(sign.y)) >> 8), 140) << "the red sign was on the screen";
    EXPECT_GT(green(at(sign)), 180) << "and is not in the shared card";
    // A point on the line drawn at y 200, away from its ends. Its colour is 0x1C75BC, with a
    // little leeway for the scaling.
    const uint32_t line = at({550, 200});
    EXPECT_NEAR(int(line >> 16), 0x1C, 3);
    EXPECT_NEAR(green(line), 0x75, 3);
    // Away from the list and the sign the shared card is the screen's card, scaled.
    const engine::Picture expected = seen.copyRect(card.x, card.y, card.w, 1.01f * card.h).scaled(0.7);
    ASSERT_EQ(expected.width, shared.width);
    long diff = 0, n = 0;
    // Only the columns from 30 to 50 percent are compared, which leaves out the list on the left
    // and the heart with its sign on the right. The rows run the full height and so include part
    // of the line.
    for (int y = 0; y < shared.height; ++y)
        for (int x = int(0.3f * shared.width); x < int(0.5f * shared.width); ++x, ++n)
            for (int k = 0; k < 3; ++k)
                diff += std::abs(int(shared.rgba[(size_t(y) * size_t(shared.width) + size_t(x)) * 4 + size_t(k)]) -
                                 int(expected.rgba[(size_t(y) * size_t(shared.width) + size_t(x)) * 4 + size_t(k)]));
    // The sum is divided by three channels per pixel, so the average difference must be under half
    // a level out of 255.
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
