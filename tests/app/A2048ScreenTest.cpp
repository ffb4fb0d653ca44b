// 2048 on the headless platform: the help on first opening until a record is stored, swipes read
// by touch (threshold, one per touch, none from the home button), the slide and its new tile, the
// game-over alert and a new game however it is closed, and a still board not redrawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "Objects/SaveRetriveLocalStorage.h"
#include "support/TestFiles.h"
#include "states/A2048.h"
#include "support/HeadlessGame.h"

namespace {

constexpr int E = A2048Rules::kEmpty;
using P = engine::TouchPhase;

struct On2048 {
    HeadlessGame h;
    explicit On2048(std::string dir = "") : h(std::move(dir)) {
        EXPECT_TRUE(h.startedOnTheMap());
        open();
    }
    void open() {
        h.game().changeState(Game::MENU_STATE);
        h.game().changeState(Game::AA2048);
        EXPECT_TRUE(h.until([&] { return screen() && screen()->tile(0, 0); }));
    }
    A2048* screen() { return dynamic_cast<A2048*>(h.game().current_state); }
    int tiles() {
        int n = 0;
        for (auto& row : screen()->rules.boardLogic)
            for (int v : row) n += v != E;
        return n;
    }
    void put(const A2048Rules::Board& b) {
        screen()->rules.boardLogic = b;
    }
    // One finger from a to b in `steps` moves, a frame after each phase.
    void swipe(engine::Point a, engine::Point b, int steps = 5) {
        auto& st = h.engine().stage;
        st.touch(1, P::Began, a);
        h.frames(1);
        for (int i = 1; i <= steps; ++i) {
            st.touch(1, P::Moved, {a.x + (b.x - a.x) * float(i) / float(steps), a.y + (b.y - a.y) * float(i) / float(steps)});
            h.frames(1);
        }
        st.touch(1, P::Ended, b);
        h.frames(1);
    }
    float cell() { return A2048Rules::layout(float(h.game().stageW), float(h.game().stageH)).cell; }
    void settle() { h.frames(int(A2048::kSlideSeconds * 60) + 3); }
};

const A2048Rules::Board kTwoTwos = {{{2, 2, E, E}, {E, E, E, E}, {E, E, E, E}, {E, E, E, E}}};

}  // namespace

TEST(A2048Screen, HelpAtEveryOpeningUntilAJoinStoresTheRecord) {
    On2048 s;
    const auto* a = s.h.engine().alerts.top();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "כיצד לשחק...");
    EXPECT_EQ(a->message,
              "מטרת המשחק היא להגיע למספר 2048. \n\nהזיזו את האצבע שמאלה, ימינה, למעלה ולמטה כל המספרים יזוזו "
              "לאותו כיוון. \n\nכששני מספרים זהים נוגעים אחד בשני הם מתחברים.");
    EXPECT_EQ(a->buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(s.tiles(), 2);
    s.h.engine().alerts.press(0);
    s.h.frames(2);

    // Opened again without a join: the help again.
    s.open();
    ASSERT_NE(s.h.engine().alerts.top(), nullptr);
    s.h.engine().alerts.press(0);
    s.h.frames(2);

    // A join stores the record at once, before any game ends.
    s.put(kTwoTwos);
    s.swipe({640, 300}, {640 - 1.5f * s.cell(), 300});
    EXPECT_EQ(s.h.game().rt->readObject(A2048::kTopScoreKey), 4);
    s.open();
    EXPECT_EQ(s.h.engine().alerts.top(), nullptr);
    EXPECT_EQ(s.screen()->rules.topScoreNumber, 4);
    EXPECT_EQ(s.screen()->topScoreImage()->textureName(), "4");
    EXPECT_EQ(s.screen()->scoreImage()->textureName(), "2");
}

TEST(A2048Screen, SwipeNeedsMoreThanACellAndATouchGivesOne) {
    On2048 s;
    s.h.engine().alerts.press(0);
    const A2048Rules::Board b = {{{2, E, E, E}, {E, E, E, E}, {E, E, E, 4}, {E, E, E, E}}};
    s.put(b);
    const float t = s.cell();
    s.swipe({640, 300}, {640 + t - 0.5f, 300});  // not more than one cell: nothing
    EXPECT_EQ(s.screen()->rules.boardLogic, b);
    EXPECT_EQ(s.tiles(), 2);

    // Right then down in one touch: only the first swipe counts.
    auto& st = s.h.engine().stage;
    st.touch(1, P::Began, {500, 300});
    st.touch(1, P::Moved, {500 + t + 1, 300});
    st.touch(1, P::Moved, {500 + t + 1, 300 + 3 * t});
    st.touch(1, P::Ended, {500 + t + 1, 300 + 3 * t});
    s.settle();
    EXPECT_EQ(s.screen()->rules.boardLogic[0][3], 2);
    EXPECT_EQ(s.screen()->rules.boardLogic[2][3], 4);
    EXPECT_EQ(s.tiles(), 3) << "one new tile for the one swipe";
    EXPECT_EQ(s.screen()->tile(0, 3)->textureName(), "2");

    // A swipe that changes nothing places no tile.
    const A2048Rules::Board wall = {{{2, 4, 2, 4}, {E, E, E, E}, {E, E, E, E}, {E, E, E, E}}};
    s.put(wall);
    s.swipe({640, 300}, {640, 300 - 2 * t});  // up: row 0 is at the top already
    EXPECT_EQ(s.screen()->rules.boardLogic, wall);
    EXPECT_FALSE(s.screen()->moved);
}

TEST(A2048Screen, ASwipeFromTheHomeButtonSlidesNothing) {
    On2048 s;
    s.h.engine().alerts.press(0);
    s.put(kTwoTwos);
    const auto homeBox = s.h.game().home->stageBounds();
    const engine::Point start{homeBox.x + homeBox.w / 2, homeBox.y + homeBox.h / 2};
    s.swipe(start, {start.x + 3 * s.cell(), start.y + 3 * s.cell()});
    EXPECT_EQ(s.h.game().whichScreenMI, Game::AA2048) << "the finger left the button: no tap";
    EXPECT_EQ(s.screen()->rules.boardLogic, kTwoTwos);
}

TEST(A2048Screen, SlideTweensTheTilesThenShowsTheBoard) {
    On2048 s;
    s.h.engine().alerts.press(0);
    s.put({{{E, E, E, E}, {4, 2, 2, E}, {E, E, E, E}, {E, E, E, E}}});
    s.h.engine().stage.touch(1, P::Began, {400, 300});
    s.h.engine().stage.touch(1, P::Moved, {400 + 1.2f * s.cell(), 300});
    s.h.frames(1);
    EXPECT_TRUE(s.screen()->sliding());
    EXPECT_EQ(s.screen()->rules.boardLogic[1][3], 8);
    EXPECT_EQ(s.screen()->tile(1, 3)->textureName(), "99") << "the tiles are still on their way";
    s.h.engine().stage.touch(1, P::Ended, {400 + 1.2f * s.cell(), 300});
    s.settle();
    EXPECT_FALSE(s.screen()->sliding());
    EXPECT_EQ(s.screen()->tile(1, 3)->textureName(), "8");
    EXPECT_EQ(s.screen()->scoreImage()->textureName(), "8");
    EXPECT_EQ(s.tiles(), 2);
    // The first 8 ever is a record: the jingle. A slide that makes no record: the soft swish.
    EXPECT_EQ(s.h.engine().audio.takePlayed().back(), "2048/win");
    s.put({{{2, E, E, E}, {E, E, E, E}, {E, E, E, E}, {E, E, E, E}}});
    s.swipe({400, 300}, {400 + 1.5f * s.cell(), 300});
    s.settle();
    EXPECT_EQ(s.h.engine().audio.takePlayed(), std::vector<std::string>{"2048/move"});
    s.put({{{E, E, E, 2}, {E, E, E, E}, {E, E, E, E}, {E, E, E, E}}});
    s.swipe({400, 300}, {400 + 1.5f * s.cell(), 300});
    s.settle();
    EXPECT_TRUE(s.h.engine().audio.takePlayed().empty()) << "a swipe that moves nothing is silent";

    // A still board: nothing tweens and the picture stays the same, so the windowed loop, which
    // presents only a changed picture, draws nothing more.
    EXPECT_EQ(s.h.engine().tweens.count(), 0);
    const std::string first = s.h.dataDir() + "/still1.png", second = s.h.dataDir() + "/still2.png";
    ASSERT_TRUE(s.h.shot(first));
    s.h.frames(30);
    ASSERT_TRUE(s.h.shot(second));
    EXPECT_EQ(testfiles::readFile(first), testfiles::readFile(second));
}

TEST(A2048Screen, StuckBoardEndsTheGameAndClosingTheAlertStartsAgain) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "closed by its button" : "closed by the back key");
        On2048 s;
        s.h.engine().alerts.press(0);
        s.h.frames(1);
        s.screen()->rules.topScoreNumber = 64;
        // Sliding left leaves one gap, at the top right, for the new tile.
        s.put({{{8, E, 16, 32}, {4, 32, 8, 16}, {16, 8, 16, 8}, {8, 16, 8, 16}}});
        s.swipe({640, 300}, {640 - 1.5f * s.cell(), 300});
        s.settle();
        // Row 0 is now 8, 16, 32 and the new tile: a 2 or a 4 beside 32 and above 16 joins nothing.
        const auto* a = s.h.engine().alerts.top();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->title, "המשחק נגמר");
        EXPECT_EQ(a->message, " אתם במועדון- 64");
        EXPECT_EQ(a->buttons, std::vector<std::string>{"ניסיון נוסף"});
        if (byButton) s.h.engine().alerts.press(0);
        else s.h.platform().backKey();
        s.h.frames(2);
        EXPECT_EQ(s.h.game().whichScreenMI, Game::AA2048);
        EXPECT_EQ(s.tiles(), 2) << "a new game";
        EXPECT_EQ(s.screen()->rules.scoreNowNumber, 2);
        EXPECT_EQ(s.screen()->rules.topScoreNumber, 64);
    }
}

TEST(A2048Screen, LeavingMidSlideLeavesNothingBehind) {
    On2048 s;
    s.h.engine().alerts.press(0);
    s.put(kTwoTwos);
    s.h.engine().stage.touch(1, P::Began, {400, 300});
    s.h.engine().stage.touch(1, P::Moved, {400 + 1.2f * s.cell(), 300});
    s.h.frames(1);
    ASSERT_TRUE(s.screen()->sliding());
    s.h.game().home->onTap();
    s.h.engine().stage.touch(1, P::Ended, {400 + 1.2f * s.cell(), 300});
    s.h.frames(20);
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    EXPECT_EQ(s.h.game().current_state, nullptr);
}
