// The sliding puzzle on the headless platform: each level's board as placed, the help on
// opening, the shuffle one move per 100 ms with taps ignored meanwhile, a board solved by touch
// with its alert, the stored mark and the next level, a level button in the middle of a
// shuffle, and the level buttons clear of the home button with the level in play marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "engine/HeadlessServices.h"
#include "states/SlidePuzzle.h"
#include "support/HeadlessGame.h"
#include "support/SizedGame.h"

namespace {

// A started game with the puzzle open and its first board built. The constructor leaves the help
// alert up, so the tests that go on to play close it themselves with press(0).
struct OnSlide {
    HeadlessGame h;
    explicit OnSlide(uint64_t seed = 7) : h("", "android", seed) {
        EXPECT_TRUE(h.startedOnTheMap());
        open();
    }
    // Also used to enter the puzzle a second time from the menu. The wait tests slide() before
    // built(), because the cast gives null as long as another screen is current.
    void open() {
        h.game().changeState(Game::SLIDEPUZZLE);
        EXPECT_TRUE(h.until([&] { return slide() && slide()->built(); }));
        h.frames(1);
    }
    // Looked up anew on each call, so after a change of screen it follows the current state, while
    // a pointer kept from before would not. It is null on any other screen, so the helpers below
    // need the puzzle to be open.
    SlidePuzzle* slide() { return dynamic_cast<SlidePuzzle*>(h.game().current_state); }
    void tap(const engine::Node& n) { h.tap(n); }
    void tapPiece(int index) { tap(*slide()->pieces[size_t(index)]); }
    // Holds as many entries as the level in play has pieces, 5 on level 0 and 11 on level 1, so
    // two results compare piece by piece only within one level.
    std::vector<std::pair<float, float>> corners() {
        std::vector<std::pair<float, float>> v;
        for (int i = 0; i < slide()->rules.pieces(); ++i) v.push_back({slide()->peacesXNow[size_t(i)], slide()->peacesYNow[size_t(i)]});
        return v;
    }
    // Taps a piece to shuffle and records, frame by frame, which piece each move took.
    std::vector<int> shuffleByTap(int index = 0) {
        // Taken before the tap, because the tap runs frames of its own and the first shuffle move
        // can fall inside them.
        auto before = corners();
        std::vector<int> moved;
        tapPiece(index);
        // 41 moves 100 ms apart take about 4.1 s, some 246 frames; the limit of 600 only keeps a
        // shuffle that never ends from hanging the test. Moves are about six frames apart, so a
        // look on each frame sees them one by one and in order.
        for (int f = 0; f < 600 && slide()->rules.shuffling(); ++f) {
            const auto now = corners();
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] != before[i]) moved.push_back(int(i));
            before = now;
            h.frames(1);
        }
        // The last move happens in the loop's final frame and ends the shuffle, so the loop stops
        // before comparing it. Without this last look the list would hold 40 moves.
        const auto now = corners();
        for (size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i]) moved.push_back(int(i));
        return moved;
    }
    // Slides the shuffle's pieces back in reverse order until the board is solved.
    void unshuffle(const std::vector<int>& moved) {
        // The index is tested before it is lowered, so the body sees size - 1 down to 0 and the
        // unsigned value never wraps there. The loop stops at the first solved board, since
        // further taps would be ignored.
        for (size_t k = moved.size(); k-- > 0 && !slide()->rules.solved();) tapPiece(moved[k]);
    }
    // The alert now showing, or null when there is none.
    const engine::AlertRequest* alert() { return h.engine().alerts.top(); }
};

}  // namespace

TEST(SlidePuzzleScreen, EachLevelsBoardInOrderWithItsWallsAndButtons) {
    OnSlide s;
    auto* g = s.slide();
    EXPECT_EQ(s.h.game().whichScreenMI, 13);
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "כיצד לשחק...");
    s.h.engine().alerts.press(0);
    const float W = float(s.h.game().stageW), H = float(s.h.game().stageH);
    ASSERT_EQ(g->levelButtons.size(), 4u);
    // On a stage 480 high the button is 33.6 and the gap 6.72.
    const float button = 0.07f * H, gap = 0.2f * button;
    const auto home = s.h.game().home->stageBounds();
    // The row starts one gap past whichever reaches further right, a twentieth of the stage or the
    // home button's edge.
    const float left = std::max(W / 20, home.x + home.w) + gap;
    const char* names[] = {"6", "12", "15", "19"};
    for (int l = 0; l < 4; ++l) {
        auto* b = g->levelButtons[size_t(l)];
        EXPECT_EQ(b->name, names[l]);
        EXPECT_EQ(b->texture().name, std::string("level") + names[l]);
        const float side = l == 0 ? 1.2f * button : button;  // the level in play is marked
        EXPECT_NEAR(b->width(), side, 0.01);
        EXPECT_NEAR(b->height(), side, 0.01);
        // The marked button grows about its centre: at 1.2 times the size it reaches 0.1 of a
        // button further on each side, which still leaves half of the 0.2 gap free.
        EXPECT_NEAR(b->x + side / 2, left + l * (button + gap) + button / 2, 0.01) << "centred on its place";
        EXPECT_NEAR(b->y + side / 2, gap + button / 2, 0.01);
    }
    for (int l = 0; l < 4; ++l) {
        s.tap(*g->levelButtons[size_t(l)]);
        const int cols = g->rules.level().columns, rows = g->rules.level().rows;
        // The pieces are square, so the fitted height divided by the rows gives the side and the
        // width is not needed.
        const auto [bw, bh] = Utils::calcProportion(0.8 * W, 0.78 * H, double(cols) / rows);
        (void)bw;
        const float side = float(bh) / rows, left = std::floor((W - cols * side) / 2), top = std::floor(0.11f * H);
        EXPECT_FLOAT_EQ(g->side(), side) << l;
        // The pieces a level does not use must be hidden: of the 3 x 2 board only 5 show.
        int shown = 0;
        for (auto* p : g->pieces) shown += p->visible;
        EXPECT_EQ(shown, cols * rows - 1) << l;
        for (int i = 0; i < cols * rows - 1; ++i) {
            auto* p = g->pieces[size_t(i)];
            EXPECT_EQ(p->name, std::to_string(i + 1));
            // Row by row from the top left: piece 5 of the 3 x 2 board has i = 4, so column 4 % 3
            // = 1 and row 4 / 3 = 1.
            EXPECT_FLOAT_EQ(p->x, left + (i % cols) * side) << "level " << l << " piece " << i + 1;
            EXPECT_FLOAT_EQ(p->y, top + (i / cols) * side) << "level " << l << " piece " << i + 1;
            EXPECT_NEAR(p->width(), side, 0.01);
            EXPECT_FLOAT_EQ(g->peacesX[size_t(i)], p->x);
            EXPECT_FLOAT_EQ(g->peacesY[size_t(i)], p->y);
        }
        // Walls as high as the board beside it, 0.23508 of that wide.
        int walls = 0;
        // The walls are found by name. Counting them anew on each level also shows that those of
        // the level before do not pile up.
        for (const auto& c : g->children())
            if (c->name == "wall") {
                EXPECT_NEAR(c->height(), rows * side, 0.01);
                EXPECT_NEAR(c->width(), 0.23508 * rows * side, 0.01);
                // A wall either ends at the board's left edge or begins at its right edge.
                EXPECT_TRUE(std::abs(c->x + c->width() - left) < 0.01 || std::abs(c->x - (left + cols * side)) < 0.01);
                ++walls;
            }
        EXPECT_EQ(walls, 2);
    }
}

TEST(SlidePuzzleScreen, TheFirstTapShufflesFortyOneMovesAHundredMillisecondsApart) {
    OnSlide s;
    s.h.engine().alerts.press(0);
    auto* g = s.slide();
    const auto inOrder = s.corners();
    // Piece 5 could slide into the empty place; the first tap only starts the shuffle.
    s.tapPiece(4);
    EXPECT_TRUE(g->rules.shuffling());
    // The tap's own frames already let the first move happen, perhaps a second.
    const int early = g->rules.moveCounter;
    EXPECT_GE(early, 1);
    EXPECT_LE(early, 2);
    // Taps meanwhile do nothing.
    for (int i = 0; i < 5; ++i) {
        const auto before = s.corners();
        const int made = g->rules.moveCounter;
        s.tapPiece(i);
        // A shuffle move may fall due within the tap's frames and change the corners by itself, so
        // they are compared only when the move counter stood still.
        if (g->rules.moveCounter == made) EXPECT_EQ(s.corners(), before) << "a tap during the shuffle moved piece " << i + 1;
    }
    s.h.seconds(1.0);
    // Ten moves a second, and one or two more in the sixth of a second the taps took.
    EXPECT_NEAR(g->rules.moveCounter, early + 10 + 2, 2);
    // With the second before it this makes 4.5 s, more than the 4.1 s that 41 moves need.
    s.h.seconds(3.5);
    EXPECT_FALSE(g->rules.shuffling());
    EXPECT_EQ(g->rules.moveCounter, 41);
    EXPECT_TRUE(g->rules.allowTouch);
    // Holds for any seed: each move shifts the empty place by one, so after an odd number of moves
    // it cannot be back in its corner.
    EXPECT_NE(s.corners(), inOrder);
    s.h.seconds(1);
    EXPECT_EQ(g->rules.moveCounter, 41) << "no 42nd move";
}

TEST(SlidePuzzleScreen, SolvingALevelShowsItsAlertAndItsCloseMovesOn) {
    OnSlide s;
    s.h.engine().alerts.press(0);
    auto* g = s.slide();
    // Drops what was played so far, so the next call returns the sounds of the shuffle alone.
    s.h.engine().audio.takePlayed();
    const auto moved = s.shuffleByTap();
    ASSERT_EQ(moved.size(), 41u);
    for (size_t k = 1; k < moved.size(); ++k) EXPECT_NE(moved[k], moved[k - 1]);
    EXPECT_TRUE(s.h.engine().audio.takePlayed().empty()) << "the shuffle is silent";
    s.unshuffle(moved);
    ASSERT_TRUE(g->rules.solved());
    s.h.frames(1);
    // A tick for each piece the child slides, the jingle for the solution.
    const auto heard = s.h.engine().audio.takePlayed();
    // No exact count: the shuffle may have passed through the solved order, and then fewer than 41
    // slides undo it.
    EXPECT_GE(std::count(heard.begin(), heard.end(), "slidePuzzle/move"), 1) << testing::PrintToString(heard);
    EXPECT_EQ(heard.back(), "slidePuzzle/win");
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "יפה מאוד (:");
    EXPECT_EQ(s.alert()->message, "הצלחתם לסיים את אתגר הברונזה");
    EXPECT_EQ(s.alert()->buttons, std::vector<std::string>{"המשיכו לרמה הבאה"});
    EXPECT_FALSE(g->rules.allowTouch);
    EXPECT_EQ(s.h.game().rt->readObject("slidePuzzlePlayes"), -1) << "written when the alert closes";
    s.h.engine().alerts.press(0);
    s.h.frames(1);
    EXPECT_EQ(s.h.game().rt->readObject("slidePuzzlePlayes"), 99);
    EXPECT_EQ(g->rules.levelPlayer, 1);
    EXPECT_TRUE(g->rules.solved()) << "the next level waits in order";
    EXPECT_TRUE(g->rules.firstScrumble);

    // The next opening starts at level 0 again, without the help.
    s.h.game().changeState(Game::MENU_STATE);
    s.h.frames(2);
    s.open();
    EXPECT_EQ(s.alert(), nullptr);
    // Asked through s.slide(), because g belongs to the opening that was left.
    EXPECT_EQ(s.slide()->rules.levelPlayer, 0);
}

TEST(SlidePuzzleScreen, SolvingTheLastLevelSetsItUpAgain) {
    OnSlide s;
    s.h.engine().alerts.press(0);
    auto* g = s.slide();
    s.tap(*g->levelButtons[3]);
    EXPECT_EQ(g->rules.levelPlayer, 3);
    // The inner call runs the whole shuffle first and its moves are then undone. The piece tapped
    // does not matter, as the first tap only starts the shuffle.
    s.unshuffle(s.shuffleByTap(7));
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "עבודה מעולה!!!! :)");
    EXPECT_EQ(s.alert()->buttons, std::vector<std::string>{"שחקו שוב"});
    ASSERT_TRUE(s.h.engine().alerts.dismiss()) << "closed without its button, it still moves on";
    s.h.frames(1);
    // There is no level after 3, so moving on sets up the same one again.
    EXPECT_EQ(g->rules.levelPlayer, 3);
    EXPECT_TRUE(g->rules.firstScrumble);
    EXPECT_EQ(s.h.game().rt->readObject("slidePuzzlePlayes"), 99);
}

TEST(SlidePuzzleScreen, ALevelButtonDuringTheShuffleStopsItAndShowsTheBoardInOrder) {
    OnSlide s;
    s.h.engine().alerts.press(0);
    auto* g = s.slide();
    s.tapPiece(0);
    // About five of the 41 moves, so the button below comes in the middle of the shuffle.
    s.h.seconds(0.5);
    ASSERT_TRUE(g->rules.shuffling());
    s.tap(*g->levelButtons[1]);
    EXPECT_EQ(g->rules.levelPlayer, 1);
    // Read after the button, so these are already the 11 pieces of level 1. The second that
    // follows would have room for ten moves of the old shuffle.
    const auto inOrder = s.corners();
    EXPECT_TRUE(g->rules.solved());
    s.h.seconds(1);
    EXPECT_EQ(s.corners(), inOrder) << "the old shuffle's steps are gone";
    EXPECT_EQ(g->rules.moveCounter, 0);
    // Only the next tap shuffles it; leaving mid-shuffle leaves nothing running.
    s.tapPiece(3);
    EXPECT_TRUE(g->rules.shuffling());
    s.h.game().changeState(Game::MENU_STATE);
    // Longer than a whole shuffle, so a step left running would have come due by now.
    s.h.seconds(5);
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
}

TEST(SlidePuzzleScreen, AStillBoardIsNotDrawnAgain) {
    OnSlide s;
    s.h.engine().alerts.press(0);
    s.shuffleByTap();
    int changed = 0;
    for (int i = 0; i < 60; ++i) {
        s.h.frames(1);
        // Adds 1 for each frame that was drawn anew; over one second at rest the sum must stay 0.
        changed += s.h.platform().lastFrameChanged();
    }
    EXPECT_EQ(changed, 0);
}

TEST(SlidePuzzleScreen, WithoutAnAlertServiceASolvedBoardWaitsForALevelButton) {
    // OnSlide does not fit here: its constructor opens the puzzle, and the alerts must be switched
    // off before that.
    HeadlessGame h;
    ASSERT_TRUE(h.until([&] { return h.game().home != nullptr; }));
    if (h.engine().alerts.top()) h.engine().alerts.press(0);
    dynamic_cast<engine::HeadlessAlerts&>(h.engine().alerts).setSupported(false);
    h.game().changeState(Game::SLIDEPUZZLE);
    auto* g = dynamic_cast<SlidePuzzle*>(h.game().current_state);
    ASSERT_TRUE(h.until([&] { return g->built(); }));
    h.frames(1);
    EXPECT_EQ(h.engine().alerts.top(), nullptr) << "no help";
    auto tap = [&](const engine::Node& n) {
        const auto b = n.stageBounds();
        const engine::Point p{b.x + b.w / 2, b.y + b.h / 2};
        h.engine().stage.touch(1, engine::TouchPhase::Began, p);
        h.frames(1);
        h.engine().stage.touch(1, engine::TouchPhase::Ended, p);
        h.frames(1);
    };
    // Past the shuffle with the board one slide from order: piece 5 one place right of home.
    tap(*g->pieces[0]);
    h.seconds(5);
    ASSERT_FALSE(g->rules.shuffling());
    g->rules.setUp(0);
    // setUp() asks for a shuffle again, so without this line the tap below would start one instead
    // of sliding the piece.
    g->rules.firstScrumble = false;
    // Piece 5 has index 4 and goes from column 1 to column 2 of the lower row. The tap that
    // follows aims at the piece's own node, wherever that is drawn.
    ASSERT_TRUE(g->rules.slide(4));  // 5 slides right; sliding it back solves
    tap(*g->pieces[4]);
    EXPECT_TRUE(g->rules.solved());
    EXPECT_FALSE(g->rules.allowTouch);
    EXPECT_EQ(h.game().rt->readObject("slidePuzzlePlayes"), -1) << "no alert closed, nothing stored";
    tap(*g->pieces[4]);
    EXPECT_TRUE(g->rules.solved()) << "taps stay forbidden";
    tap(*g->levelButtons[2]);
    EXPECT_EQ(g->rules.levelPlayer, 2);
    // Choosing a level sets its board up afresh, which lifts the ban that the solving move put on
    // taps.
    EXPECT_TRUE(g->rules.allowTouch);
}

namespace {
// Strict comparisons, so boxes that only share an edge do not overlap: one from 0 to 10 and one
// from 10 to 20 are apart.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

TEST(SlidePuzzleScreen, LevelButtonsStandClearOfTheHomeButtonAndMarkTheLevelInPlay) {
    // From nearly square (5:4) to more than twice as wide as high, since the buttons scale with
    // the height but the row's start depends on the width and the home button.
    const std::pair<int, int> sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {1280, 1024}, {2400, 1080}, {2960, 1440}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SizedGame g(w, h);
        ASSERT_TRUE(g.startedOnTheMap());
        g.game().changeState(Game::SLIDEPUZZLE);
        auto slide = [&] { return dynamic_cast<SlidePuzzle*>(g.game().current_state); };
        ASSERT_TRUE(g.until([&] { return slide() && slide()->built(); }));
        if (g.engine().alerts.top()) g.engine().alerts.press(0);
        g.frames(1);
        // Goes up, back down and up again, so the mark has to leave a button on either side of the
        // new one.
        for (int chosen : {0, 2, 1, 3}) {
            g.tap(*slide()->levelButtons[size_t(chosen)]);
            ASSERT_EQ(slide()->rules.levelPlayer, chosen);
            const auto home = g.game().home->stageBounds();
            float biggest = 0;
            int marked = -1;
            for (int l = 0; l < 4; ++l) {
                const auto* b = slide()->levelButtons[size_t(l)];
                const auto box = b->stageBounds();
                EXPECT_FALSE(overlap(box, home)) << "level button " << l;
                EXPECT_GE(box.y, 0);
                if (l) EXPECT_FALSE(overlap(box, slide()->levelButtons[size_t(l - 1)]->stageBounds())) << l;
                // Finds the widest button, which must be the chosen one.
                if (box.w > biggest) biggest = box.w, marked = l;
                EXPECT_EQ(b->alpha, l == chosen ? 1.0f : 0.6f) << l;
            }
            EXPECT_EQ(marked, chosen);
        }
        // Reached by solving the level before.
        g.tap(*slide()->levelButtons[0]);
        // Called directly instead of solving the board: the mark must move although no level
        // button was tapped.
        slide()->nextLevel();
        EXPECT_EQ(slide()->levelButtons[1]->alpha, 1.0f);
        EXPECT_EQ(slide()->levelButtons[0]->alpha, 0.6f);
    }
}
