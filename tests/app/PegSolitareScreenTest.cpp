// Peg solitaire on the headless platform: the board as built, selection and jumps by touch, the
// record written at the jump that beats it, the help on opening, an end alert and the new game
// after it, and a still board that is not drawn again.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <set>
#include <string>

#include "Objects/PegSolitareOnePeg.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/HeadlessServices.h"
#include "states/PegSolitare.h"
#include "support/HeadlessGame.h"

namespace {

// A started game on the peg screen with its board built; the help left open for the test.
struct OnPeg {
    HeadlessGame h;
    explicit OnPeg(std::string dataDir = "") : h(std::move(dataDir)) {
        EXPECT_TRUE(h.startedOnTheMap());
        open();
    }
    // Apart from the constructor so that a test can leave the screen and open it again in the same
    // running game. The cells can be used only once built() is true.
    void open() {
        h.game().changeState(Game::PEGSOLITARE);
        EXPECT_TRUE(h.until([&] { return peg() && peg()->built(); }));
        h.frames(1);
    }
    PegSolitare* peg() { return dynamic_cast<PegSolitare*>(h.game().current_state); }
    // Cells lie row by row, seven to a row: xx counts down and yy across, so (3, 1) is index 22.
    // There is no range check.
    PegSolitareOnePeg* cell(int xx, int yy) { return peg()->cells[size_t(xx * 7 + yy)]; }
    void tap(int xx, int yy) { h.tap(*cell(xx, yy)->peg); }
    // Selects the ball, then taps the hole two cells away. Nothing here checks that the jump was
    // allowed; the test must look at the board or the counts.
    void jump(int fx, int fy, int tx, int ty) {
        tap(fx, fy);
        tap(tx, ty);
    }
    // The whole board as 49 digits, from the names of the pictures: 0 a hole, 1 a ball, 2 the
    // selected ball. Two boards can then be compared in one step.
    std::string shown() {
        std::string s;
        for (auto* c : peg()->cells) s += c->peg->name;
        return s;
    }
    // Read from the storage and not from the screen, so it shows what was really written; -1 means
    // no record yet.
    int stored() { return h.game().rt->readObject("pegSolitareHighScore"); }
    const engine::AlertRequest* alert() { return h.engine().alerts.top(); }
};

}  // namespace

TEST(PegSolitareScreen, BuildsTheCrossWithItsCountsAndAsksHowToPlayFirst) {
    OnPeg s;
    auto* g = s.peg();
    EXPECT_EQ(s.h.game().whichScreenMI, 15);
    ASSERT_EQ(g->cells.size(), 49u);
    const float W = float(s.h.game().stageW), H = float(s.h.game().stageH);
    // Seven cells of an eighth leave one eighth to share among the six gaps. With a side of 480 a
    // cell is 60 and a gap 10: 7 * 60 + 6 * 10 = 480.
    const float side = std::min(0.8f * W, 0.88f * H), cell = side / 8, gap = (side - 7 * cell) / 6;
    for (auto* c : g->cells) {
        const auto b = c->peg->stageBounds();
        // The column yy sets x, with the board centred across the stage; the row xx sets y, from a
        // hundredth of the height down.
        EXPECT_NEAR(b.x, (W - side) / 2 + c->yy * (cell + gap), 0.5) << c->xx << "," << c->yy;
        EXPECT_NEAR(b.y, 0.01f * H + c->xx * (cell + gap), 0.5) << c->xx << "," << c->yy;
        EXPECT_NEAR(b.w, cell, 0.5);
        EXPECT_NEAR(b.h, cell, 0.5);
        EXPECT_EQ(c->peg->name, std::to_string(int(pegsolitare::kStartBoard[size_t(c->xx)][size_t(c->yy)])));
        EXPECT_EQ(c->peg->texture().name, c->peg->name) << "a cell shows its state";
    }
    EXPECT_EQ(g->scoreText->text, "32");
    // With no record stored, the best count starts at the full 32 balls, so the first jump already
    // beats it.
    EXPECT_EQ(g->topScoreText->text, "32");
    EXPECT_STREQ(g->scoreText->kind(), "systemtext");
    EXPECT_EQ(g->scoreText->fontName, "Verdana");
    // Both counts sit left of the board, below the home button.
    const auto home = s.h.game().home->stageBounds();
    for (auto* t : {g->scoreText, g->topScoreText}) {
        EXPECT_GE(t->stageBounds().y, home.y + home.h);
        EXPECT_LE(t->stageBounds().x + t->stageBounds().w, (W - side) / 2);
    }
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "כיצד לשחק...");
    EXPECT_EQ(s.alert()->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(s.stored(), -1) << "the help writes nothing";
}

TEST(PegSolitareScreen, SelectAndJumpByTouchStoringTheRecordAtOnce) {
    OnPeg s;
    // Closes the help, so that an alert found later in the test can only be a new one.
    s.h.engine().alerts.press(0);
    const std::string start = s.shown();
    s.tap(1, 3);
    EXPECT_EQ(s.cell(1, 3)->peg->name, "2");
    s.tap(4, 3);
    EXPECT_EQ(s.cell(1, 3)->peg->name, "1") << "another ball takes the selection";
    EXPECT_EQ(s.cell(4, 3)->peg->name, "2");
    s.tap(4, 3);
    EXPECT_EQ(s.shown(), start) << "the selected ball again puts it back";
    // (0, 0) is a blocked corner and (3, 3) the hole in the middle.
    s.tap(0, 0);
    s.tap(3, 3);
    EXPECT_EQ(s.shown(), start) << "outside the cross and a hole with nothing selected do nothing";

    // Down column 3: the ball from row 1 goes over row 2 into the middle, and the one it passed is
    // taken off, 32 to 31.
    s.jump(1, 3, 3, 3);
    EXPECT_EQ(s.cell(1, 3)->peg->name, "0");
    EXPECT_EQ(s.cell(2, 3)->peg->name, "0");
    EXPECT_EQ(s.cell(3, 3)->peg->name, "1");
    EXPECT_EQ(s.peg()->scoreText->text, "31");
    EXPECT_EQ(s.peg()->topScoreText->text, "31");
    EXPECT_EQ(s.stored(), 31) << "written at the jump";
    // Up the same column: over the ball that has just landed in the middle, into the hole the
    // first jump left at row 2.
    s.jump(4, 3, 2, 3);
    EXPECT_EQ(s.stored(), 30);
    EXPECT_EQ(s.alert(), nullptr) << "play goes on";

    // The next opening shows the stored record and no help.
    s.h.game().changeState(Game::MENU_STATE);
    s.h.frames(2);
    s.open();
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_EQ(s.peg()->scoreText->text, "32");
    EXPECT_EQ(s.peg()->topScoreText->text, "30");
}

TEST(PegSolitareScreen, AWonGameEndsWithItsAlertAndANewGameWhenItCloses) {
    OnPeg s;
    s.h.engine().alerts.press(0);
    // Solve on a copy of the rules, then play the jumps found by touch.
    PegSolitareRules r;
    // Boards from which the search has already failed. Different orders of jumps lead to the same
    // board, and without this each would be searched again from there.
    std::set<std::string> dead;
    std::vector<std::array<int, 4>> path;
    auto key = [&] {
        std::string k;
        for (auto& row : r.board)
            for (auto c : row) k += char('0' + c);
        return k;
    };
    // Depth first: tries each jump from the present board and calls itself on the result. On true,
    // path holds the whole solution; on false, r and path are as they were on entry. It is a
    // std::function because a plain lambda cannot call itself by name.
    std::function<bool()> solve = [&]() -> bool {
        if (r.pegLeft == 1) return true;
        if (dead.count(key())) return false;
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                for (auto [dx, dy] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
                    if (r.at(x, y) != pegsolitare::FILLED) continue;
                    // Saved before the first tap, because that tap already changes the rules by
                    // selecting the ball. Restoring it undoes the selection as well as a jump that
                    // led nowhere.
                    const auto saved = r;
                    r.tap(x, y);
                    // The target may be off the board, such as row -2 from row 0; the answer of
                    // the rules alone decides what counts as a jump.
                    if (r.tap(x + dx, y + dy).kind == PegSolitareRules::TapResult::Jumped) {
                        path.push_back({x, y, x + dx, y + dy});
                        if (solve()) return true;
                        path.pop_back();
                    }
                    r = saved;
                }
        // Reached only when every jump has been tried and taken back, so the key is that of the
        // board this call began with.
        dead.insert(key());
        return false;
    };
    ASSERT_TRUE(solve());
    // Drops the sounds heard so far, so that the counts below are of the solution alone.
    s.h.engine().audio.takePlayed();
    for (size_t i = 0; i < path.size(); ++i) {
        ASSERT_EQ(s.alert(), nullptr) << "no end before the last jump, at " << i;
        s.jump(path[i][0], path[i][1], path[i][2], path[i][3]);
    }
    EXPECT_EQ(s.peg()->scoreText->text, "1");
    s.h.frames(1);
    // A soft pop for each jump, the jingle for the win.
    const auto heard = s.h.engine().audio.takePlayed();
    // Going from 32 balls to 1 takes 31 jumps, so the bound allows for up to six pops not heard.
    EXPECT_GE(std::count(heard.begin(), heard.end(), "pegSolitare/move"), 25) << testing::PrintToString(heard);
    EXPECT_EQ(heard.back(), "pegSolitare/win");
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "מדהים");
    EXPECT_EQ(s.alert()->buttons, std::vector<std::string>{"שחקו שוב"});
    EXPECT_EQ(s.stored(), 1);
    // While the alert is up the board stays as it ended.
    const std::string ended = s.shown();
    // The last jump's target holds the one ball left; a board still taking touches would select it
    // and show 2.
    s.tap(path.back()[2], path.back()[3]);
    EXPECT_EQ(s.shown(), ended);

    s.h.engine().alerts.press(0);
    s.h.frames(1);
    EXPECT_EQ(s.peg()->scoreText->text, "32");
    EXPECT_EQ(s.peg()->topScoreText->text, "1") << "the record stays";
    // The middle is a hole again, wherever the last ball ended.
    EXPECT_EQ(s.cell(3, 3)->peg->name, "0");
    EXPECT_EQ(s.cell(0, 2)->peg->name, "1");
}

TEST(PegSolitareScreen, AnEndAlertClosedWithoutItsButtonStillStartsANewGame) {
    OnPeg s;
    s.h.engine().alerts.press(0);
    // Three balls and a record of 2: one jump left, after which none is.
    auto* g = s.peg();
    g->rules.board = {{
        {pegsolitare::BLOCK, pegsolitare::BLOCK, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::BLOCK, pegsolitare::BLOCK},
        {pegsolitare::BLOCK, pegsolitare::BLOCK, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::BLOCK, pegsolitare::BLOCK},
        {pegsolitare::FILLED, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::EMPTY, pegsolitare::EMPTY},
        {pegsolitare::FILLED, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::EMPTY, pegsolitare::FILLED},
        {pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::EMPTY, pegsolitare::EMPTY},
        {pegsolitare::BLOCK, pegsolitare::BLOCK, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::BLOCK, pegsolitare::BLOCK},
        {pegsolitare::BLOCK, pegsolitare::BLOCK, pegsolitare::EMPTY, pegsolitare::EMPTY, pegsolitare::EMPTY,
         pegsolitare::BLOCK, pegsolitare::BLOCK},
    }};
    // Setting the board does not count its balls, so this must agree with the three placed above:
    // (2,0), (3,0) and (3,6).
    g->rules.pegLeft = 3;
    // Set in the rules only and never stored, so the -1 below shows that ending level with the
    // record writes nothing.
    g->rules.topScoreNumber = 2;
    // (2,0) over (3,0) into (4,0) leaves (4,0) and (3,6), far apart.
    s.jump(2, 0, 4, 0);
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "המשחק נגמר");
    EXPECT_EQ(s.alert()->message, " אתם יכולים להצליח טוב יותר :) מספר הכדורים שנשארו הוא- 2");
    EXPECT_EQ(s.stored(), -1) << "2 balls do not beat a record of 2";
    // Closes the alert without choosing a button, unlike press(0) in the other tests.
    ASSERT_TRUE(s.h.engine().alerts.dismiss());
    s.h.frames(1);
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_EQ(g->scoreText->text, "32") << "closed without its button, the alert still starts a new game";
    // Row 0, column 2 was empty on the board set above and holds a ball at the start, so the
    // pictures were renewed too, not just the count.
    EXPECT_EQ(g->cells[0 * 7 + 2]->peg->name, "1");
}

TEST(PegSolitareScreen, AStillBoardIsNotDrawnAgain) {
    OnPeg s;
    s.h.engine().alerts.press(0);
    s.jump(1, 3, 3, 3);
    // Lets what the jump changed be drawn before the counting of still frames begins.
    s.h.frames(2);
    int changed = 0;
    for (int i = 0; i < 60; ++i) {
        s.h.frames(1);
        changed += s.h.platform().lastFrameChanged();
    }
    EXPECT_EQ(changed, 0);
    const auto b = s.cell(3, 1)->peg->stageBounds();
    // A touch that begins and is not lifted, so the change seen is the pressed look and not a
    // selection.
    s.h.engine().stage.touch(1, engine::TouchPhase::Began, {b.x + b.w / 2, b.y + b.h / 2});
    s.h.frames(1);
    EXPECT_TRUE(s.h.platform().lastFrameChanged()) << "a pressed ball is drawn";
}

TEST(PegSolitareScreen, LeavingWithTheEndAlertOpenLeavesNothingBehind) {
    OnPeg s;
    s.h.engine().alerts.press(0);
    s.jump(1, 3, 3, 3);
    auto* g = s.peg();
    g->checkIfGameOver();  // still play on: no alert
    EXPECT_EQ(s.alert(), nullptr);
    // Only the count is changed: the board still has jumps left, yet a count of one is enough to
    // end the game.
    g->rules.pegLeft = 1;
    g->checkIfGameOver();
    ASSERT_NE(s.alert(), nullptr);
    // The screen goes while its alert is open, so g must not be used from here on.
    s.h.game().changeState(Game::MENU_STATE);
    s.h.frames(2);
    s.h.engine().alerts.press(0);  // its new game belongs to a screen that is gone
    s.h.frames(2);
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    EXPECT_EQ(s.h.game().current_state, nullptr);
}

TEST(PegSolitareScreen, WithoutAnAlertServiceAnEndedBoardStays) {
    HeadlessGame h;
    ASSERT_TRUE(h.until([&] { return h.game().home != nullptr; }));
    if (h.engine().alerts.top()) h.engine().alerts.press(0);
    // Must come before the screen is opened, or the help would already be up; this is why the test
    // does not use OnPeg. The cast to a reference throws if the alert service is of another type.
    dynamic_cast<engine::HeadlessAlerts&>(h.engine().alerts).setSupported(false);
    h.game().changeState(Game::PEGSOLITARE);
    auto* g = dynamic_cast<PegSolitare*>(h.game().current_state);
    ASSERT_TRUE(h.until([&] { return g->built(); }));
    h.frames(1);
    EXPECT_EQ(h.engine().alerts.top(), nullptr) << "no help";
    // One jump from the end: two balls side by side and a hole behind.
    for (auto& row : g->rules.board)
        for (auto& c : row)
            if (c != pegsolitare::BLOCK) c = pegsolitare::EMPTY;
    g->rules.board[3][1] = g->rules.board[3][2] = pegsolitare::FILLED;
    g->rules.pegLeft = 2;
    auto tap = [&](int xx, int yy) { h.tap(*g->cells[size_t(xx * 7 + yy)]->peg); };
    tap(3, 1);
    tap(3, 3);
    EXPECT_EQ(g->rules.pegLeft, 1);
    // With no alert to close, nothing starts a new game, so the screen stays ended; the record of
    // 1 is written all the same.
    EXPECT_TRUE(g->ended());
    EXPECT_EQ(h.game().rt->readObject("pegSolitareHighScore"), 1);
    // The last ball lies here; a tap that still counted would select it and turn its name to 2.
    tap(3, 3);
    EXPECT_EQ(g->cells[3 * 7 + 3]->peg->name, "1") << "the ended board stays as it is";
    EXPECT_EQ(g->scoreText->text, "1");
}
