// The brick breaker on the headless platform: its pieces where they belong; a question block
// stopping and dimming the game, the instruction only the first time, wrong pictures costing
// nothing and the right one paying four coins and undimming; the trail following the ball and
// hiding under a question; lost balls and the refilled pool; a dictionary entry whose picture is
// missing giving way to a question that can be shown; leaving with a loss pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "Objects/breakingBreaksWordElement.h"
#include "Objects/questionBoard.h"
#include "engine/ParticleEmitter.h"
#include "managers/PlayGenericSound.h"
#include "states/BreakingBreaks.h"
#include "support/BricksQuestion.h"
#include "support/HeadlessGame.h"
#include "support/SizedGame.h"
#include "support/TestFiles.h"

namespace {

// Each test builds its own game and reaches the bricks through the menu. The constructor returns
// once the hidden question board reports ready, so a test can open a question at once. It uses
// EXPECT because gtest's ASSERT cannot be used in a constructor.
struct OnBricks {
    HeadlessGame h;
    OnBricks() {
        EXPECT_TRUE(h.startedOnTheMap());
        h.engine().audio.takePlayed();
        h.game().changeState(Game::MENU_STATE);
        h.game().changeState(Game::BREAKINGBREAKS);
        // The checks run in this order because the screen, and then its board, may still be null
        // while frames pass.
        EXPECT_TRUE(h.until([&] { return bb() && bb()->questionB && bb()->questionB->ready(); }));
    }
    // Looked up afresh at each call, since changing state replaces the current one; null on any
    // other screen.
    BreakingBreaks* bb() { return dynamic_cast<BreakingBreaks*>(h.game().current_state); }
    // Reading empties the list, so each call gives only what was played since the one before.
    std::vector<std::string> heard() { return h.engine().audio.takePlayed(); }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // The bricks on show, in child order. A hidden brick is left out, so a position in this list
    // matches the rules' index only while no brick is hidden.
    std::vector<engine::Image*> shownBlocks() {
        std::vector<engine::Image*> out;
        for (int i = 0; i < bb()->numChildren(); ++i) {
            auto* n = dynamic_cast<engine::Image*>(bb()->childAt(i));
            // Searching back from position 0 can match only at the start, so this tests for a
            // prefix: "spareBall" does not pass.
            if (n && n->visible && n->name.rfind("block", 0) == 0) out.push_back(n);
        }
        return out;
    }
    // Turns block 0 into a question block (keeping the rest of the board) and sends the ball
    // straight up into it.
    void hitQuestion() {
        aimAtQuestion(bb()->rules);
        // The line above only sets up the rules; it takes this frame for the ball to hit and the
        // board to open.
        h.frames(1);
    }
};

TEST(BreakingBreaksScreen, PiecesStandWhereTheyBelong) {
    OnBricks s;
    auto* bb = s.bb();
    // Every place and size is a share of the stage. At 1280 wide the ball would be 38.4 across and
    // the paddle 128 by about 33.8.
    const float W = float(s.h.game().stageW), H = float(s.h.game().stageH);
    EXPECT_NEAR(bb->ball()->x, W / 2, 0.01);
    EXPECT_NEAR(bb->ball()->y, 0.765f * H, 0.01);
    EXPECT_NEAR(bb->ball()->width(), 0.03f * W, 0.01);
    EXPECT_NEAR(bb->base()->x, W / 2, 0.01);
    EXPECT_NEAR(bb->base()->y, 0.8f * H, 0.01);
    EXPECT_NEAR(bb->base()->width(), 0.1f * W, 0.01);
    EXPECT_NEAR(bb->base()->height(), 0.26398f * 0.1f * W, 0.01);
    EXPECT_FALSE(bb->questionB->visible);
    EXPECT_NEAR(bb->questionB->x, 0.215f * W, 0.01);
    EXPECT_NEAR(bb->questionB->y, 0.08f * H, 0.01);
    EXPECT_LT(bb->childIndex(bb->trail()), bb->childIndex(bb->ball())) << "the trail is under the ball";

    const auto blocks = s.shownBlocks();
    // An ASSERT, since the loop below indexes the list up to this count.
    ASSERT_EQ(int(blocks.size()), bb->rules.howManyBlocks);
    for (int i = 0; i < bb->rules.howManyBlocks; ++i) {
        const auto& rule = bb->rules.blocks[size_t(i)];
        EXPECT_EQ(blocks[size_t(i)]->name, "block" + rule.kind);
        EXPECT_EQ(blocks[size_t(i)]->texture().name, "block" + rule.kind);
        const auto b = blocks[size_t(i)]->stageBounds();
        // The rules keep a brick's centre, while the stage bounds start at its left edge.
        EXPECT_NEAR(b.x + b.w / 2, rule.x, 0.01);
        EXPECT_NEAR(b.w, 0.042f * W, 0.01);
    }
    int spares = 0;
    for (int i = 0; i < bb->numChildren(); ++i) {
        const auto* n = bb->childAt(i);
        if (n->name != "spareBall" || !n->visible) continue;
        // Spares are counted in child order, each 0.7 of a ball's width right of the last: at 1280
        // wide, 1113.6, then 1140.48.
        EXPECT_NEAR(n->x, 0.87f * W + float(spares) * 0.7f * 0.03f * W, 0.01);
        EXPECT_NEAR(n->y, 0.87f * H, 0.01);
        ++spares;
    }
    EXPECT_EQ(spares, 5);
    EXPECT_EQ(s.h.game().playSound->channels().background, "breakingBreaks/back");
}

TEST(BreakingBreaksScreen, AQuestionStopsDimsAndPaysFourCoinsForTheRightPicture) {
    OnBricks s;
    auto* bb = s.bb();
    // Drops the sounds of arriving, so the instruction found below must come from this hit.
    s.heard();
    s.hitQuestion();
    ASSERT_TRUE(bb->questionB->visible);
    EXPECT_FALSE(bb->rules.allowMove);
    EXPECT_FALSE(bb->listening());
    EXPECT_FALSE(bb->trail()->visible) << "the trail hides under the question";
    // Exact comparison is fine here: 0.5 and 1 have exact float values.
    EXPECT_EQ(bb->ball()->alpha, 0.5f);
    EXPECT_EQ(bb->base()->alpha, 0.5f);
    EXPECT_EQ(s.shownBlocks().empty() ? 0.5f : s.shownBlocks()[0]->alpha, 0.5f);
    EXPECT_EQ(bb->childIndex(bb->questionB), bb->numChildren() - 1) << "in front";
    s.h.frames(2);
    EXPECT_TRUE(OnBricks::has(s.heard(), "breakingBreaks/Blocks2"));
    ASSERT_TRUE(s.h.until([&] { return bb->questionB->ready(); }));

    // Read before the wrong taps, so the one sum at the end checks both the payment and that those
    // taps were free.
    const int coins = s.h.game().ledger.numberOfCoins();
    const int right = bb->questionB->rules.theWord;
    for (int k = 0; k < 4; ++k)
        if (k != right) bb->questionB->tapped(k);
    EXPECT_TRUE(bb->questionB->visible) << "wrong pictures leave the question open";
    s.h.frames(2);
    const auto wrong = s.heard();
    // Four pictures less the right one leave three wrong taps, each heard once.
    EXPECT_EQ(std::count(wrong.begin(), wrong.end(), "Tryagain"), 3);
    bb->questionB->tapped(right);
    EXPECT_FALSE(bb->questionB->visible);
    // The board closes at the tap itself; the coins and the return to play are checked only after
    // this wait.
    s.h.seconds(2.5);
    EXPECT_EQ(s.h.game().ledger.numberOfCoins(), coins + 4) << "wrong taps cost nothing";
    EXPECT_EQ(bb->ball()->alpha, 1.0f);
    EXPECT_TRUE(bb->listening());
    EXPECT_TRUE(bb->trail()->visible);
    EXPECT_FLOAT_EQ(bb->rules.ballYSpeed, -bb->rules.ballSpeedFast) << "waiting for a launch";

    // Clears what the first question played, or its instruction could be mistaken for a second
    // one.
    s.heard();
    s.hitQuestion();
    EXPECT_TRUE(bb->questionB->visible);
    s.h.frames(2);
    EXPECT_FALSE(OnBricks::has(s.heard(), "breakingBreaks/Blocks2")) << "the instruction comes once a visit";
}

TEST(BreakingBreaksScreen, WhileAQuestionIsOpenNoDimmedBrickStraddlesTheBoardAndAllComeBackAfter) {
    // Three stage shapes, 4:3, 16:9 and 20:9, since the board's edges cut through different bricks
    // on each.
    for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SizedGame g(w, h);
        ASSERT_TRUE(g.startedOnTheMap());
        g.game().changeState(Game::BREAKINGBREAKS);
        auto bb = [&] { return dynamic_cast<BreakingBreaks*>(g.game().current_state); };
        ASSERT_TRUE(g.until([&] { return bb() && bb()->questionB && bb()->questionB->ready(); }));
        auto shown = [&] {
            std::vector<engine::Node*> out;
            for (int i = 0; i < bb()->numChildren(); ++i)
                if (auto* n = bb()->childAt(i); n->visible && n->name.rfind("block", 0) == 0) out.push_back(n);
            return out;
        };
        // Taken before the hit, so it still counts the question brick that is about to break.
        const size_t before = shown().size();
        aimAtQuestion(bb()->rules);
        g.frames(1);
        ASSERT_TRUE(bb()->questionB->visible);
        const engine::Rect f = bb()->questionB->frame();
        int straddling = 0;
        for (auto* b : shown()) {
            const engine::Rect k = b->stageBounds();
            // Strict comparisons, so a brick that only touches an edge does not meet the board.
            // With a board from 200 to 800 across, a brick from 790 to 830 at its height
            // straddles, while one from 800 to 840 does not.
            const bool meets = k.x < f.right() && k.right() > f.x && k.y < f.bottom() && k.bottom() > f.y;
            const bool within = k.x >= f.x && k.right() <= f.right() && k.y >= f.y && k.bottom() <= f.bottom();
            straddling += meets && !within;
        }
        EXPECT_EQ(straddling, 0);
        EXPECT_LT(shown().size(), before) << "some bricks stood half under the board";
        ASSERT_TRUE(g.until([&] { return bb()->questionB->ready(); }));
        bb()->questionB->tapped(bb()->questionB->rules.theWord);
        g.seconds(2.5);
        EXPECT_EQ(shown().size(), before - 1) << "all come back but the question brick, which broke";
    }
}

TEST(BreakingBreaksScreen, TheTrailFollowsTheBallInFlight) {
    OnBricks s;
    auto* bb = s.bb();
    bb->rules.launch();
    s.h.frames(20);
    const auto& p = bb->trail()->source;
    EXPECT_NEAR(p.x, bb->ball()->x, 0.01);
    // The smoke's source is shifted from the ball's centre in height only.
    EXPECT_NEAR(p.y, bb->ball()->y + bb->rules.smokeDirection, 0.01);
    EXPECT_GT(bb->trail()->count(), 10);
    // The ball starts at 0.765 of the height, so it must have risen by more than 0.165 of it.
    EXPECT_LT(bb->ball()->y, 0.6f * float(s.h.game().stageH)) << "it climbed";
}

TEST(BreakingBreaksScreen, LostBallsHideSparesAndTheSixthRefillsThePoolOnTheSameBoard) {
    OnBricks s;
    auto* bb = s.bb();
    // A copy, not a reference, so it still holds the first board after the pool is refilled.
    const auto board = bb->rules.blocks;
    auto spares = [&] {
        int n = 0;
        for (int i = 0; i < bb->numChildren(); ++i) n += bb->childAt(i)->name == "spareBall" && bb->childAt(i)->visible;
        return n;
    };
    // Spares after each loss go 4, 3, 2, 1, 0, and the sixth loss brings back 5.
    for (int lost = 1; lost <= 6; ++lost) {
        auto& r = bb->rules;
        // Each loss stops play, so every round puts the ball in flight again by hand.
        r.allowMove = true;
        r.ballX = 0.3f * r.W;  // away from the paddle, falling out
        // A whole ball below the bottom edge and moving down, so the next frame counts it as lost.
        r.ballY = r.H + r.ballWH;
        r.ballYSpeed = r.ballSpeed;
        s.h.frames(1);
        EXPECT_FALSE(bb->listening()) << lost;
        // With the frame above this stays just under a second; the 0.2 that follows passes it.
        // Both sides of the delay are checked.
        s.h.seconds(0.9);
        EXPECT_EQ(spares(), 5 - (lost - 1)) << "the loss waits a second";
        s.h.seconds(0.2);
        EXPECT_EQ(spares(), lost == 6 ? 5 : 5 - lost) << lost;
        EXPECT_TRUE(bb->listening());
        EXPECT_NEAR(bb->ball()->x, r.theBaseX, 0.01);
    }
    EXPECT_EQ(bb->rules.counterBall, 0);
    for (size_t i = 0; i < board.size(); ++i) EXPECT_EQ(bb->rules.blocks[i].kind, board[i].kind) << "the same board";
}

TEST(BreakingBreaksScreen, AnEntryWhosePictureIsMissingGivesWayToOneThatShows) {
    OnBricks s;
    auto* q = s.bb()->questionB;
    // Two entries whose pictures do not exist beside four that do, all with their own initials.
    q->rules = QuestionRules({{"Z1", "צב"}, {"Z2", "גל"}, {"A2", "אש"}, {"B1", "בית"}, {"D1", "דג"}, {"M1", "מפה"}});
    // A question shows four of the six entries, so it avoids both missing pictures only by taking
    // exactly the other four. Asking repeatedly gives the missing ones their chance to come up.
    for (int n = 0; n < 20; ++n) {
        q->setWordAndImages();
        ASSERT_TRUE(s.h.until([&] { return q->ready(); }, 30)) << "question " << n << " never showed";
        for (const auto& e : q->rules.imagesNow) EXPECT_NE(e.code[0], 'Z') << e.code;
    }
    // Four is also the fewest that can fill a question.
    EXPECT_EQ(q->rules.candidates().size(), 4u) << "the missing ones are dropped";
    ASSERT_EQ(q->imagesShown.size(), 4u);
    for (auto* b : q->imagesShown) EXPECT_TRUE(b->visible && b->texture());
}

TEST(BreakingBreaksScreen, TheWordReadsRightToLeftCentredOnTheBoard) {
    OnBricks s;
    auto* q = s.bb()->questionB;
    const float W = float(s.h.game().stageW);
    // All words in a table have the same length, so whichever is asked, the first round tests two
    // letters and the second three.
    for (auto table : {std::vector<PictureWord>{{"A2", "אש"}, {"B9", "בד"}, {"D1", "דג"}, {"M3", "מי"}},
                       std::vector<PictureWord>{{"A3", "אגס"}, {"B1", "בית"}, {"D2", "דגל"}, {"M1", "מפה"}}}) {
        q->rules = QuestionRules(table);
        q->setWordAndImages();
        const auto letters = utf8Letters(q->rules.shown().word);
        const auto& slots = q->wordElement->slots;
        // The slots are reused from word to word, so those past the last letter must be hidden.
        for (size_t j = 0; j < slots.size(); ++j) EXPECT_EQ(slots[j]->visible, j < letters.size()) << j;
        for (size_t j = 0; j < letters.size(); ++j) EXPECT_EQ(slots[j]->texture().name, letters[j]);
        EXPECT_GT(slots[0]->stageBounds().x, slots[1]->stageBounds().x) << "the first letter is at the right";
        // The last letter gives the left edge and the first the right. The board starts at 0.215
        // of the width and is 0.57 wide, so the middle falls at half the stage.
        const float left = slots[letters.size() - 1]->stageBounds().x;
        const float right = slots[0]->stageBounds().x + slots[0]->stageBounds().w;
        EXPECT_NEAR((left + right) / 2, q->x + 0.57f * W / 2, 0.01f * W) << letters.size() << " letters";
    }
}

TEST(BreakingBreaksScreen, EveryAskedWordShowsPointedFromTheAtlas) {
    OnBricks s;
    auto* q = s.bb()->questionB;
    const auto dictionary = parsePictureWords(testfiles::readFile(testfiles::sourceDir() / "content/words.tsv"));
    int asked = 0;
    // Only entries that can be asked are tried, not the whole dictionary.
    const auto pool = QuestionRules(dictionary).candidates();
    for (const PictureWord& e : pool) {
        SCOPED_TRACE(e.code + " " + e.pointed);
        // The word with three others of other initials: a question of exactly these four.
        std::vector<PictureWord> table{e};
        // Seeded with the word's own initial. An insert succeeds only for a new initial, so the
        // three companions differ from the word and from one another.
        std::set<std::string> initials{utf8Letters(e.word).front()};
        for (const PictureWord& other : pool)
            if (table.size() < 4 && initials.insert(utf8Letters(other.word).front()).second) table.push_back(other);
        q->rules = QuestionRules(table);
        // The test cannot choose which of the four is asked, so it draws again until the wanted
        // word comes up.
        do q->setWordAndImages();
        while (q->rules.shown().code != e.code);
        const auto letters = pointedLetters(e.pointed);
        ASSERT_LT(letters.size(), utf8Letters(e.pointed).size()) << "pointed";
        for (size_t j = 0; j < letters.size(); ++j)
            EXPECT_EQ(q->wordElement->slots[j]->texture().name, letters[j]) << "no picture of the pointed letter";
        ++asked;
    }
    // Pins the number of words that can be asked; adding or removing such a word in the content
    // file means changing it here.
    EXPECT_EQ(asked, 53);
    // Marks stay with the letter they follow: seven code points make four pictures, the first
    // holding a letter and two marks.
    EXPECT_EQ(pointedLetters("שָׁלוֹם"), (std::vector<std::string>{"שָׁ", "ל", "וֹ", "ם"}));
}

TEST(BreakingBreaksScreen, LeavingWithALossPendingLeavesNothingBehind) {
    OnBricks s;
    auto* bb = s.bb();
    // This refers into the screen itself, so after the back key the test asks only the game.
    auto& r = bb->rules;
    r.allowMove = true;
    r.ballY = r.H + r.ballWH;
    r.ballYSpeed = r.ballSpeed;
    s.h.frames(1);
    ASSERT_TRUE(s.h.engine().stage.onBackKey());
    EXPECT_EQ(s.h.game().whichScreenMI, Game::MENU_STATE);
    // Longer than the one-second delay, so a loss still scheduled would fire here, after its
    // screen has gone.
    s.h.seconds(2);  // the loss would have been due
    EXPECT_EQ(s.h.game().current_state, nullptr);
}

}  // namespace
