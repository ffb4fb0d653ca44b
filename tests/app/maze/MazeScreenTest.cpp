// The maze on the headless platform: a barrier calls the word window in, which speaks its word;
// tiles land from the right, a wrong one springs back and counts, a built word pays one coin and
// frees the skater; leaving mid-word cuts the word player; the flag pays the level end and the
// present brings a finer maze with longer words; the window stops the help and says its word
// again on a tap beside the tiles; the overlay waits for the last coin; no word twice in a maze.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainP/Game.h"
#include "Objects/CollectWinning.h"
#include "Objects/MazeDisplay.h"
#include "Objects/MazeWords.h"
#include "Objects/Present.h"
#include "Objects/WordsLetterStart.h"
#include "managers/ManageWords.h"
#include "managers/PlayGenericSound.h"
#include "states/Maze.h"
#include "support/HeadlessGame.h"
#include "support/SizedGame.h"

namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

engine::Point centreOf(const engine::Node& n) {
    const auto b = n.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

struct OnMaze {
    HeadlessGame h;
    std::vector<std::string> heard;
    explicit OnMaze(uint64_t seed = 7) : h("", "android", seed) {
        EXPECT_TRUE(h.startedOnTheMap());
        h.game().changeState(Game::MAZE);
        EXPECT_TRUE(h.until([&] { return maze() && maze()->mazeDis; }));
        h.frames(2);
    }
    Maze* maze() { return dynamic_cast<Maze*>(h.game().current_state); }
    MazeDisplay& board() { return *maze()->mazeDis; }
    ManageWords& letters() { return *maze()->mazeWords->manW; }
    const std::vector<std::string>& played() {
        for (auto& p : h.engine().audio.takePlayed()) heard.push_back(p);
        return heard;
    }
    void clearBarriers() {
        for (auto& row : board().grid())
            for (auto& c : row) c.element = 0;
    }
    // A barrier on the open side of the entrance cell, met by the first steps.
    void meetABarrier() {
        clearBarriers();
        auto& g = board().grid();
        const bool east = !g[0][0].east;
        (east ? g[0][1] : g[1][0]).element = 1;
        board().keyPressed(MazeWalker::Dir::Right);
        if (!east) board().keyPressed(MazeWalker::Dir::Down);
    }
    // The shown tile with this letter that still takes taps, or -1.
    int tileWith(const std::string& letter) {
        auto& m = letters();
        for (int k = 0; k < 6; ++k)
            if (m.letterA[size_t(k)]->visible && m.letterA[size_t(k)]->touchable && m.tileLetter[size_t(k)] == letter)
                return k;
        return -1;
    }
};

}  // namespace

TEST(MazeScreen, ABarrierCallsTheWindowInAndAWordBuiltPaysOneCoin) {
    OnMaze s;
    s.played();
    s.meetABarrier();
    EXPECT_FALSE(s.board().walker.allowMove);
    EXPECT_FALSE(s.board().barriers()[0]->visible) << "the barrier vanishes";
    s.h.seconds(2.3);
    EXPECT_NEAR(s.maze()->mazeWords->y, 0, 1) << "the window has dropped in";
    ASSERT_TRUE(s.h.until([&] { return contains(s.played(), "Words_Audio/" + std::to_string(s.letters().rules.wordNum)); },
                          600));
    const auto& heard = s.played();
    EXPECT_LT(std::find(heard.begin(), heard.end(), "writeTheWord"),
              std::find(heard.begin(), heard.end(), "Words_Audio/" + std::to_string(s.letters().rules.wordNum)))
        << "the instruction comes first";

    auto& m = s.letters();
    const auto word = m.rules.letters;
    ASSERT_EQ(word.size(), 2u) << "level 2 has two-letter words only";
    const int coins = s.h.game().ledger.numberOfCoins();
    // A wrong letter first: it flies up, springs back and counts.
    const int wrong = s.tileWith(word[1]);
    ASSERT_GE(wrong, 0);
    const auto home = m.home(wrong);
    m.touchTheLetter(wrong);
    m.touchTheLetter(s.tileWith(word[0]));  // refused: one tile in flight at a time
    s.h.seconds(1.5);
    EXPECT_EQ(m.rules.failed, 1);
    EXPECT_NEAR(m.letterA[size_t(wrong)]->x, home.x, 0.5);
    EXPECT_EQ(m.rules.placeOfTheWord, 0);
    // The right letters in order fill the targets from the right.
    for (size_t i = 0; i < word.size(); ++i) {
        const int k = s.tileWith(word[i]);
        ASSERT_GE(k, 0) << i;
        m.touchTheLetter(k);
        s.h.seconds(0.4);
        EXPECT_NEAR(m.letterA[size_t(k)]->x, m.landing(int(i)).x, 0.5) << "letter " << i << " in column " << i;
        EXPECT_FALSE(m.letterA[size_t(k)]->touchable);
    }
    EXPECT_EQ(s.maze()->mazeWords->totalFailed, 1);
    s.h.seconds(1.1);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 1) << "one coin, whatever the wrong letters";
    EXPECT_TRUE(contains(s.played(), "sumPlusCoin"));
    EXPECT_TRUE(s.board().walker.allowMove) << "the window has slid away";
    EXPECT_NEAR(s.maze()->mazeWords->y, -s.h.game().stageH, 1);
    EXPECT_EQ(m.rules.placeOfTheWord, 0) << "the next word waits";
    EXPECT_EQ(m.rules.letters.size(), 2u);
}

TEST(MazeScreen, LeavingWhileTheWordIsSpokenCutsTheWordPlayer) {
    OnMaze s;
    s.meetABarrier();
    s.h.frames(3);
    ASSERT_TRUE(contains(s.played(), "writeTheWord"));
    s.h.engine().stage.touch(1, engine::TouchPhase::Began, {20, 20});  // the home button
    s.h.frames(1);
    s.h.engine().stage.touch(1, engine::TouchPhase::Ended, {20, 20});
    s.h.frames(1);
    ASSERT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    s.h.seconds(5);
    for (const auto& name : s.played()) EXPECT_FALSE(name.starts_with("Words_Audio/")) << name;
}

TEST(MazeScreen, TheFlagPaysTheLevelEndAndThePresentBringsAFinerMaze) {
    OnMaze s;
    auto& b = s.board();
    s.clearBarriers();
    const int cols = b.numCols, rows = b.numRows;
    EXPECT_EQ(cols, 12);
    b.walker.x = (cols - 0.5) * b.cellSize;
    b.walker.y = (rows - 0.5) * b.cellSize;
    const int coins = s.h.game().ledger.numberOfCoins();
    const int N = s.maze()->howManyCoinsForThatEndLEvel;
    EXPECT_GE(N, 2);
    EXPECT_LE(N, 10);
    b.keyPressed(MazeWalker::Dir::Right);
    EXPECT_TRUE(b.walker.danceNow);
    EXPECT_FALSE(b.walker.allowMove);
    ASSERT_TRUE(s.h.until([&] { return s.h.game().collect->visible; }, 900));
    EXPECT_TRUE(contains(s.played(), "endLevel"));
    s.h.seconds(1);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + N + 1);
    EXPECT_FLOAT_EQ(s.maze()->alpha, 0.6f) << "the maze is dimmed under the overlay";

    // No wrong letter this visit: the words grow by one letter; the maze gets finer.
    s.maze()->afterCollected();
    EXPECT_EQ(b.numCols, 13);
    EXPECT_EQ(s.maze()->mazeWords->level, 3);
    EXPECT_EQ(s.maze()->mazeWords->wordsThisLevel.size(), 80u - 1) << "but the word waiting for the first barrier";
    EXPECT_TRUE(b.walker.allowMove);
    EXPECT_FALSE(b.walker.danceNow);
    EXPECT_DOUBLE_EQ(b.walker.x, 0);
    EXPECT_EQ(b.skater()->textureName(), "afront");
}

TEST(MazeScreen, TheWindowStopsTheHelpAndATapBesideTheTilesSaysTheWordAgain) {
    OnMaze s;
    ASSERT_EQ(s.h.game().playSound->channels().voice, "Maze/HelpScater");
    s.meetABarrier();
    s.h.frames(1);
    EXPECT_EQ(s.h.game().playSound->channels().voice, "") << "the help stops as the window drops";
    const std::string word = "Words_Audio/" + std::to_string(s.letters().rules.wordNum);
    ASSERT_TRUE(s.h.until([&] { return contains(s.played(), word); }, 600));
    s.h.seconds(2.5);  // the window is down and the word said
    const auto said = [&](const std::string& name) { return std::count(s.played().begin(), s.played().end(), name); };
    const auto* panel = s.maze()->mazeWords->childByName("window");
    const auto box = panel->stageBounds();
    const float W = s.h.game().stageW, H = s.h.game().stageH;
    struct Case {
        const char* where;
        engine::Point at;
        int again;
    } cases[] = {
        {"the window's picture", {box.x + 0.5f * box.w, box.y + 0.1f * box.h}, 1},
        {"an empty place beside the window", {0.95f * W, 0.9f * H}, 1},
        {"a square no tile stands on", centreOf(*s.letters().wordsA[0]->up), 1},
        {"a tile", centreOf(*s.letters().letterA[0]), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const auto before = said(word), instructions = said("writeTheWord");
        s.h.engine().stage.touch(1, engine::TouchPhase::Began, c.at);
        s.h.frames(1);
        s.h.engine().stage.touch(1, engine::TouchPhase::Ended, c.at);
        s.h.frames(2);
        EXPECT_EQ(said(word), before + c.again);
        EXPECT_EQ(said("writeTheWord"), instructions) << "the word alone";
    }
}

TEST(MazeScreen, TheOverlayOpensWithEveryCoinOfTheLevelEndLanded) {
    // Eleven coins fly longer than the jingle plays; the overlay counts what has landed.
    for (int N : {2, 10}) {
        SCOPED_TRACE(N);
        OnMaze s;
        auto& b = s.board();
        s.clearBarriers();
        s.maze()->howManyCoinsForThatEndLEvel = N;
        b.walker.x = (b.numCols - 0.5) * b.cellSize;
        b.walker.y = (b.numRows - 0.5) * b.cellSize;
        const int coins = s.h.game().ledger.numberOfCoins();
        b.keyPressed(MazeWalker::Dir::Right);
        ASSERT_TRUE(s.h.until([&] { return s.h.game().collect->visible; }, 900));
        EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + N + 1);
        EXPECT_EQ(s.h.game().collect->heartTxt->text, std::to_string(N + 1));
        EXPECT_TRUE(contains(s.played(), "endLevel"));
    }
}

TEST(MazeScreen, TheWordPreparedAtTheRewardDoesNotComeAgainInTheNextMaze) {
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        OnMaze s(seed);
        auto& b = s.board();
        s.clearBarriers();
        s.maze()->mazeWords->totalFailed = 5;  // the level stays 2: thirteen words
        b.walker.x = (b.numCols - 0.5) * b.cellSize;
        b.walker.y = (b.numRows - 0.5) * b.cellSize;
        b.keyPressed(MazeWalker::Dir::Right);
        ASSERT_TRUE(s.h.until([&] { return s.h.game().collect->visible; }, 900));
        s.h.game().collect->present->open();
        s.h.seconds(2.6);
        ASSERT_EQ(s.maze()->mazeWords->level, 2);
        // The word waiting for the first barrier, then every word after it until the pool is out.
        std::vector<int> dealt{s.letters().rules.wordNum};
        for (int i = 0; i < 12; ++i) {
            s.letters().startOver();
            dealt.push_back(s.letters().rules.wordNum);
        }
        std::vector<int> sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a word twice in one maze";
        s.letters().startOver();  // the pool is refilled, but not with the word just shown
        EXPECT_NE(s.letters().rules.wordNum, dealt.back());
    }
}


TEST(MazeScreen, EveryMazeFillsItsStageAndItsBarriersStandInsideTheirCells) {
    const std::pair<int, int> sizes[] = {{800, 480}, {1024, 768}, {1280, 720}, {1280, 1024}, {2400, 1080}, {2960, 1440}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SizedGame g(w, h);
        ASSERT_TRUE(g.startedOnTheMap());
        g.game().changeState(Game::MAZE);
        auto maze = [&] { return dynamic_cast<Maze*>(g.game().current_state); };
        ASSERT_TRUE(g.until([&] { return maze() && maze()->mazeDis; }));
        auto& b = *maze()->mazeDis;
        for (int n = 1; n <= 9; ++n) {
            SCOPED_TRACE("maze " + std::to_string(n));
            if (n > 1) b.setMaze();
            const float cs = float(b.cellSize);
            const float mazeBottom = b.originY() + float(b.numRows) * cs;
            EXPECT_LE(mazeBottom, 0.95f * float(h)) << "clear of the stage's foot";
            EXPECT_LT(float(h) - mazeBottom, cs + 0.06f * float(h)) << "no empty strip a row would fill";
            EXPECT_LE(b.originX() + (b.numCols + 1) * cs, w) << "the end tile on the stage";
            // Walls are 3 px wide on the cell edges, 2 px of them in the cell below or right of the
            // edge: a barrier stands clear of them.
            for (int r = 0; r < b.numRows; ++r)
                for (int c = 0; c < b.numCols; ++c) {
                    const int k = b.grid()[size_t(r)][size_t(c)].element;
                    if (!k) continue;
                    const auto box = b.barriers()[size_t(k - 1)]->stageBounds();
                    const float left = b.originX() + float(c) * cs, top = b.originY() + float(r) * cs;
                    EXPECT_GE(box.x, left + 2) << "barrier " << k;
                    EXPECT_GE(box.y, top + 2) << "barrier " << k;
                    EXPECT_LE(box.x + box.w, left + cs - 1) << "barrier " << k;
                    EXPECT_LE(box.y + box.h, top + cs - 1) << "barrier " << k;
                    EXPECT_GE(box.h, 0.75f * cs) << "still plain to see";
                }
        }
    }
}
