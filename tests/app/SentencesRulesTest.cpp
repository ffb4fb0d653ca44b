// The sentence builder's rules: the coin formula, the run of first-time sentences that opens the
// harder sets, snapping per place with the guard after a card is lifted out, the check button
// through a sentence, the reading order, the deal and the choice of sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "content/Sentences.h"
#include "engine/Random.h"
#include "states/SentencesRules.h"

namespace {

// Plays the sentence builder's rules with no screen. A card is named by its set number and a
// letter, A for the first word, and the places are read 3, 2, 1, so a right sentence has C in
// place 1 and A in place 3. startSentence draws a set, drop, pickUp and release move cards, check
// starts the reading once the places are full, and judge pays or counts a wrong check. The dice
// are passed in as functions, which lets a test fix each draw. Most positions are worked out for
// this screen size.
constexpr float W = 1280, H = 720;

// Hands out the given numbers in turn, then the last one again and again.
struct Script {
    // Must hold at least one number, since front() is called before the size is looked at. With
    // 0.4 and 0.6 the calls give 0.4, 0.6, 0.6 and so on.
    std::deque<double> values;
    double operator()() {
        const double v = values.front();
        if (values.size() > 1) values.pop_front();
        return v;
    }
};
// Each draw gets the same number, so both dice of one payment are equal.
SentencesRules::Random fixed(double v) {
    return [v] { return v; };
}

// A sentence whose three places hold the given names (place 1 first).
void lay(SentencesRules& r, const std::string& p1, const std::string& p2, const std::string& p3) {
    // Empties the places first, so no card of an earlier sentence is left. The names go by place
    // and not by reading order: the right sentence of set 1 is passed as 1C, 1B, 1A.
    r.clearPlaces();
    r.drop(1, p1);
    r.drop(2, p2);
    r.drop(3, p3);
}

}  // namespace

TEST(SentencesRules, CoinsFollowTheWrongChecksTheDifficultyAndTheDice) {
    struct Case {
        int wrong, difficulty;
        double r1, r2;
        int coins;
    };
    // The amounts follow 10 - 2 * wrong + round(3 * r1), plus round(5 * r2) at difficulty 1, and
    // never less than 1. One wrong check at difficulty 1 with dice 0 and 0.5 gives 8 + 0 + 3 = 11.
    // At difficulty 0 the second die changes nothing, so two dice of 0.999 give 13 and not 18.
    const Case cases[] = {
        {0, 0, 0.0, 0.0, 10},   {0, 0, 0.999, 0.999, 13}, {0, 1, 0.0, 0.0, 10},    {0, 1, 0.999, 0.999, 18},
        {1, 0, 0.0, 0.0, 8},    {1, 0, 0.999, 0.0, 11},   {2, 0, 0.5, 0.0, 8},     {3, 0, 0.0, 0.0, 4},
        {3, 0, 0.999, 0.999, 7}, {3, 1, 0.999, 0.999, 12}, {1, 1, 0.0, 0.5, 11},    {2, 1, 0.0, 0.1, 7},
        // halves go up: 0.5 of 3 is 1.5 -> 2, 0.1 of 5 is 0.5 -> 1
        {0, 0, 1.0 / 6, 0.0, 11}, {0, 1, 0.0, 0.1, 11},
        // never below one, however many wrong checks
        {5, 0, 0.0, 0.0, 1},    {9, 0, 0.999, 0.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wrong << " wrong, difficulty " << c.difficulty << ", r " << c.r1 << " "
                                        << c.r2);
        EXPECT_EQ(SentencesRules::coins(c.wrong, c.difficulty, c.r1, c.r2), c.coins);
    }
}

TEST(SentencesRules, JudgingPaysTheRightOrderOnlyAndCountsTheWrongChecks) {
    SentencesRules r;
    // This draws set 1, yet the cards below are from set 7: the judgement looks at the order of
    // the cards, not at the set drawn.
    r.startSentence(fixed(0));
    struct Case {
        const char *p1, *p2, *p3;
        bool right;
    };
    // The first word lies in place 3 (on the right), the last in place 1.
    const Case cases[] = {{"7A", "7B", "7C", false}, {"7B", "7A", "7C", false}, {"7C", "7A", "7B", false},
                          {"7A", "7C", "7B", false}, {"7B", "7C", "7A", false}, {"7C", "7B", "7A", true}};
    // The right order stands last in the table because a right judgement ends the sentence, after
    // which check would answer Nothing.
    int wrong = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.p1) + " " + c.p2 + " " + c.p3);
        lay(r, c.p1, c.p2, c.p3);
        EXPECT_EQ(r.isRight(), c.right);
        ASSERT_EQ(r.check(), SentencesRules::Check::Read);
        EXPECT_EQ(r.judge(fixed(0)), c.right);
        if (!c.right) {
            EXPECT_EQ(r.howManyFailedLocate, ++wrong);
            EXPECT_EQ(r.wordPlayNow, 0) << "the button works again";
        }
    }
    // 10 - 2 * 5 is 0, which is raised to 1.
    EXPECT_EQ(r.howManyCoinsToFly, 1) << "five wrong checks leave the least";
}

TEST(SentencesRules, FiveFirstTimeSentencesOpenTheHarderSetsAndOneWrongCheckClosesThem) {
    SentencesRules r;
    // Plays one sentence with the given number of wrong checks before the right one and returns
    // the coins paid. With the dice at 0.999 the parts are at their highest, 3 and 5, so a clean
    // sentence pays 13 without the bonus and 18 with it.
    auto right = [&](int wrongFirst) {
        r.startSentence(fixed(0));
        for (int i = 0; i < wrongFirst; ++i) {
            lay(r, "1A", "1B", "1C");
            r.check();
            r.judge(fixed(0.999));
        }
        lay(r, "1C", "1B", "1A");
        r.check();
        EXPECT_TRUE(r.judge(fixed(0.999)));
        return r.howManyCoinsToFly;
    };
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(right(0), 13) << "sentence " << i << ": no bonus yet";
        EXPECT_EQ(r.difficuly, 0);
    }
    // The run is counted before the coins are worked out, so the sentence that completes it is
    // already paid at difficulty 1.
    EXPECT_EQ(right(0), 18) << "the fifth already gets the bonus";
    EXPECT_EQ(r.difficuly, 1);
    EXPECT_EQ(right(0), 18) << "and the ones after it";
    EXPECT_EQ(r.succes, 6);
    // Drawn from all 35 sets now.
    std::set<int> sets;
    // Steps through the 35 equal slices of the draw. The tiny addition keeps rounding from
    // dropping a draw into the slice below, and fresh rules each time mean that no set just played
    // shifts the result.
    for (double u = 0; u < 1; u += 1.0 / 35) {
        SentencesRules fresh;
        fresh.difficuly = 1;
        sets.insert(fresh.startSentence(fixed(u + 1e-9)));
    }
    EXPECT_EQ(sets.size(), 35u);
    EXPECT_EQ(*sets.rbegin(), 35);

    // 10 - 2 + 3 = 11. The second die no longer counts, because the wrong check has already put
    // the difficulty back to 0.
    EXPECT_EQ(right(1), 11) << "a wrong check takes the bonus and two coins";
    EXPECT_EQ(r.difficuly, 0);
    EXPECT_EQ(r.succes, 0) << "right after a wrong check does not count towards the run";
    // The sentence with the wrong check left the run at 0, so these four bring it to 4, one short.
    for (int i = 0; i < 4; ++i) right(0);
    EXPECT_EQ(r.difficuly, 0);
    right(0);
    EXPECT_EQ(r.difficuly, 1) << "five more in a row";
    EXPECT_EQ(right(3), 4 + 3) << "three wrong checks on the easy sets";
}

TEST(SentencesRules, EasySetsOnlyUntilTheRunIsMade) {
    std::set<int> drawn;
    // Aims at the middle of each of the sixteen slices, away from their edges. New rules for each
    // draw keep the set just played from being left out.
    for (int i = 0; i < 16; ++i) drawn.insert(SentencesRules{}.startSentence(fixed((i + 0.5) / 16)));
    EXPECT_EQ(drawn, std::set<int>(sentences::easyNumbers.begin(), sentences::easyNumbers.end()));
    SentencesRules r;
    EXPECT_EQ(r.startSentence(fixed(0.99999)), 25);
    r.difficuly = 1;
    EXPECT_EQ(r.startSentence(fixed(0)), 1);
    EXPECT_EQ(r.startSentence(fixed(0.99999)), 35);
}

TEST(SentencesRules, TheSetJustPlayedNeverComesNext) {
    // The same draw again gives the next set of the pool, not the one just played.
    SentencesRules r;
    EXPECT_EQ(r.startSentence(fixed(0)), 1);
    EXPECT_EQ(r.startSentence(fixed(0)), 2);
    // With set 2 just played the top draw is the last easy set, 25. Asked again, it falls on the
    // one before it.
    EXPECT_EQ(r.startSentence(fixed(0.99999)), 25);
    EXPECT_EQ(r.startSentence(fixed(0.99999)), 24);

    // Over many seeds and long runs, on the easy sets, on all of them, and switching between the
    // two as the run of first-time sentences is made and lost: never twice in a row, and every
    // set of the pool still comes up.
    struct Case {
        const char* what;
        int switchEvery;  // 0: the difficulty stays
        int difficulty;
        size_t sets;
    };
    const Case cases[] = {{"easy sets", 0, 0, 16}, {"all sets", 0, 1, 35}, {"switching", 3, 0, 35}};
    for (const auto& c : cases)
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            engine::Random random(seed);
            SentencesRules rules;
            rules.difficuly = c.difficulty;
            std::set<int> seen;
            // Sets are numbered from 1, so 0 lets the first draw pass.
            int last = 0;
            for (int i = 0; i < 1000; ++i) {
                // The switch also happens at i = 0, so this case starts on all sets for three
                // sentences, then takes three from the easy ones, and so on. The set just played
                // has to be left out across the change of pool as well.
                if (c.switchEvery && i % c.switchEvery == 0) rules.difficuly = 1 - rules.difficuly;
                const int set = rules.startSentence([&] { return random.random(); });
                ASSERT_NE(set, last) << "sentence " << i;
                last = set;
                seen.insert(set);
            }
            EXPECT_EQ(seen.size(), c.sets);
        }
}

// The reach is a straight-line distance that ends between 0.29 and 0.31 of a side. 0.22 on both
// axes is about 0.31 away and is refused, though each axis alone would be near enough.
TEST(SentencesRules, EachPlaceTakesACardNearItsCentreWhenEmpty) {
    const float side = SentencesRules::wordPlaceSize(W);
    for (int place = 1; place <= 3; ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        SentencesRules r;
        const auto c = SentencesRules::placeCentre(place, W, H);
        EXPECT_EQ(r.snapPlace({c.x + 0.29f * side, c.y}, W, H), place);
        EXPECT_EQ(r.snapPlace({c.x - 0.2f * side, c.y + 0.2f * side}, W, H), place) << "0.28 of a side away";
        EXPECT_EQ(r.snapPlace({c.x, c.y - 0.31f * side}, W, H), 0) << "too far";
        EXPECT_EQ(r.snapPlace({c.x + 0.22f * side, c.y + 0.22f * side}, W, H), 0) << "0.31 of a side away";
        r.drop(place, "3B");
        EXPECT_EQ(r.snapPlace(c, W, H), 0) << "a full place takes no other card";
        EXPECT_EQ(r.nameIn(place), "3B");
        // Lifted out from its centre, the place is empty again.
        r.pickUp(c, W, H, 1.0);
        EXPECT_FALSE(r.full(place));
        // snapPlace takes no time and names the place at once, even right after the lift. The
        // pause is held by snapAllowed, so a caller that snaps cards has to ask both.
        EXPECT_EQ(r.snapPlace(c, W, H), place);
    }
    // The places' centres: 0.26 W, 0.4907 W and 0.7214 W on one line.
    EXPECT_NEAR(SentencesRules::placeCentre(1, W, H).x, 0.26f * W, 0.01f);
    EXPECT_NEAR(SentencesRules::placeCentre(2, W, H).x, 0.4907f * W, 0.01f);
    EXPECT_NEAR(SentencesRules::placeCentre(3, W, H).x, 0.7214f * W, 0.01f);
    EXPECT_FLOAT_EQ(SentencesRules::placeCentre(3, W, H).y, 0.03f * H + 0.09f * W);
}

TEST(SentencesRules, TheEmptyPlaceACardIsHeadingForIsTheNearest) {
    SentencesRules r;
    const float side = SentencesRules::wordPlaceSize(W);
    const auto p2 = SentencesRules::placeCentre(2, W, H), p3 = SentencesRules::placeCentre(3, W, H);
    // The point lies 5 to the right of the midpoint and equally far below both centres, so only
    // the horizontal distance decides.
    const engine::Point between{(p2.x + p3.x) / 2 + 5, p2.y + 0.3f * side};  // a little nearer place 3
    EXPECT_EQ(r.nearPlace(between, W, H), 3);
    r.drop(3, "2A");
    // Filling the nearest place passes the choice on to the next empty one instead of giving 0.
    EXPECT_EQ(r.nearPlace(between, W, H), 2) << "a full place is not lit";
    EXPECT_EQ(r.nearPlace(SentencesRules::traySlot(2, W, H), W, H), 0) << "in the tray, far from every place";
}

TEST(SentencesRules, ACardLiftedOutOfAPlaceCannotSnapFor400Ms) {
    SentencesRules r;
    const auto c = SentencesRules::placeCentre(2, W, H);
    r.drop(2, "1A");
    r.pickUp(c, W, H, 10.0);
    EXPECT_FALSE(r.snapAllowed(10.0));
    EXPECT_FALSE(r.snapAllowed(10.399));
    // Times are in seconds and the end of the pause is included: exactly 0.4 after the lift is
    // enough.
    EXPECT_TRUE(r.snapAllowed(10.4));
    // A card from the tray may snap at once.
    r.pickUp(SentencesRules::traySlot(1, W, H), W, H, 20.0);
    EXPECT_TRUE(r.snapAllowed(20.0));
    // Picked up on the places' line but off every centre (it never snapped there): the guard, and
    // no place is emptied.
    r.drop(1, "1B");
    // The pause and the emptying are decided apart. Lying on the places' line is enough to start
    // the pause, but a place is emptied only by a lift from its own centre.
    r.pickUp({c.x + 3, c.y}, W, H, 30.0);
    EXPECT_FALSE(r.snapAllowed(30.2));
    EXPECT_TRUE(r.full(1));
}

TEST(SentencesRules, ACardLetGoOverAPlaceLandsThereOrSwapsWithTheCardThere) {
    const float side = SentencesRules::wordPlaceSize(W);
    auto centre = [](int p) { return SentencesRules::placeCentre(p, W, H); };
    const auto tray = SentencesRules::traySlot(2, W, H);
    struct Case {
        const char* what;
        int from;          // 0: picked up in the tray
        int over;          // the place let go over, 0 for none
        engine::Point off; // from that place's centre
        int fullAlready;   // a place that holds "5C" before
        int lands;         // 0: back to the tray slot
        int displacedTo;   // where "5C" moves, 0 for nowhere
    };
    // Letting go reaches further than snapping: a card lands anywhere in the place's square, half
    // a side each way. 0.45 of a side lands and 0.51 does not, while snapping already stops near
    // 0.3. A card from the tray has no place to offer in exchange, so a full place sends it back.
    const Case cases[] = {
        {"tray to an empty place", 0, 2, {0.4f * side, 0}, 0, 2, 0},
        {"tray to a full place: home again", 0, 2, {0, 0}, 2, 0, 0},
        {"place to an empty place", 1, 3, {0, 0.45f * side}, 0, 3, 0},
        {"place to a full place: a swap", 3, 1, {-0.3f * side, 0.3f * side}, 1, 1, 3},
        {"back into its own place", 2, 2, {0.2f * side, 0}, 0, 2, 0},
        {"place to nowhere: the tray", 1, 0, {0, 0}, 0, 0, 0},
        {"just outside a place's square", 1, 2, {0.51f * side, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SentencesRules r;
        // The card already lying there goes in before the moving one is lifted, so the swap case
        // has 5C in place 1 and 5A in place 3 at the start.
        if (c.fullAlready) r.drop(c.fullAlready, "5C");
        if (c.from) r.drop(c.from, "5A");
        r.pickUp(c.from ? centre(c.from) : tray, W, H, 1.0);
        EXPECT_EQ(r.liftedFrom(), c.from);
        const engine::Point at = c.over ? engine::Point{centre(c.over).x + c.off.x, centre(c.over).y + c.off.y} : tray;
        // Asked before release, which changes the places. The place shown during the drag has to
        // be the one the card then lands in.
        EXPECT_EQ(r.releasePlace(at, W, H), c.lands) << "the place lit on the way";
        const auto out = r.release(at, "5A", W, H);
        EXPECT_EQ(out.place, c.lands);
        EXPECT_EQ(out.displaced, c.displacedTo ? "5C" : "");
        EXPECT_EQ(out.displacedTo, c.displacedTo);
        if (c.lands) EXPECT_EQ(r.nameIn(c.lands), "5A");
        if (c.displacedTo) EXPECT_EQ(r.nameIn(c.displacedTo), "5C");
        // In the swap 5A ends in place 1 and 5C in place 3, which makes two. For a card sent back
        // to the tray only 5C counts, if it was there.
        int cards = 0;
        for (int p = 1; p <= 3; ++p) cards += r.full(p);
        EXPECT_EQ(cards, (c.lands ? 1 : 0) + (c.fullAlready ? 1 : 0)) << "no card lost or doubled";
    }
}

TEST(SentencesRules, TheWrongPlacesAreThoseWhoseWordBelongsElsewhere) {
    SentencesRules r;
    lay(r, "6C", "6B", "6A");
    EXPECT_TRUE(r.wrongPlaces().empty());
    lay(r, "6A", "6B", "6C");
    // B belongs in the middle, so turning the sentence round leaves place 2 right. The places come
    // in rising order.
    EXPECT_EQ(r.wrongPlaces(), (std::vector<int>{1, 3}));
    lay(r, "6B", "6A", "6C");
    EXPECT_EQ(r.wrongPlaces(), (std::vector<int>{1, 2, 3}));
}

TEST(SentencesRules, TheCheckButtonThroughASentence) {
    using Check = SentencesRules::Check;
    SentencesRules r;
    r.startSentence(fixed(0));
    EXPECT_EQ(r.check(), Check::EmptyPlaces);
    r.drop(1, "1C");
    r.drop(3, "1A");
    EXPECT_EQ(r.check(), Check::EmptyPlaces);
    r.drop(2, "1B");
    EXPECT_EQ(r.check(), Check::Read);
    EXPECT_EQ(r.readingOrder(), (std::array<std::string, 3>{"1A", "1B", "1C"})) << "place 3, 2, 1";
    EXPECT_EQ(r.check(), Check::Nothing) << "during the reading";
    EXPECT_FALSE(r.nextWord());
    EXPECT_FALSE(r.nextWord());
    // check starts the count at 1 and each nextWord moves it on, giving false while a word is
    // still to be read. The third call finds none left and gives true, and judging comes after
    // that.
    EXPECT_EQ(r.wordPlayNow, 3);
    EXPECT_TRUE(r.nextWord()) << "all three read";
    EXPECT_TRUE(r.judge(fixed(0)));
    EXPECT_EQ(r.check(), Check::Nothing) << "solved: nothing until the next sentence";
    // A new sentence wakes the button again after a solved one. The places are then emptied, so
    // the answer is EmptyPlaces and not Nothing.
    r.startSentence(fixed(0));
    r.clearPlaces();
    EXPECT_EQ(r.check(), Check::EmptyPlaces);
}

TEST(SentencesRules, TheReadingGoesRightToLeftWhateverLiesThere) {
    SentencesRules r;
    lay(r, "9A", "9C", "9B");
    // The order comes from the places alone: 9A lies in place 1 and is read last, though it is the
    // first word.
    EXPECT_EQ(r.readingOrder(), (std::array<std::string, 3>{"9B", "9C", "9A"}));
}

TEST(SentencesRules, TheDealShufflesTheThreeWordsAsTheDiceSay) {
    struct Case {
        double a, b;
        std::array<std::string, 3> cards;
    };
    // The first die picks one of three cards, the second one of the two left, and the last card
    // follows. For 0.4 and 0.6, 0.4 * 3 picks B, 0.6 * 2 picks C out of A and C, and A remains.
    const Case cases[] = {{0.0, 0.0, {"4A", "4B", "4C"}}, {0.0, 0.6, {"4A", "4C", "4B"}}, {0.4, 0.0, {"4B", "4A", "4C"}},
                          {0.4, 0.6, {"4B", "4C", "4A"}}, {0.9, 0.0, {"4C", "4A", "4B"}}, {0.9, 0.99, {"4C", "4B", "4A"}}};
    for (const auto& c : cases) {
        Script s{{c.a, c.b}};
        // std::ref hands over this one Script. A copy would carry its own queue and could start
        // again at the first number.
        EXPECT_EQ(SentencesRules::deal(4, std::ref(s)), c.cards) << c.a << " " << c.b;
    }
}

TEST(SentencesRules, SixPaidSentencesEndALevel) {
    SentencesRules r;
    // The second round shows that the sixth payment resets the count: without that, the next true
    // would not come at the twelfth sentence.
    for (int level = 0; level < 2; ++level)
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(r.sentencePaid(), i == 6) << "level " << level << " sentence " << i;
    EXPECT_EQ(r.counterSuccess, 0);
}

TEST(SentencesRules, TheTrayAndTheButtonLieWhereTheScreenDrawsThem) {
    const auto t = SentencesRules::tray(2048, 1536);
    EXPECT_NEAR(t.x, 475, 0.5);
    EXPECT_NEAR(t.y, 633.3, 0.5);
    // The tray is 1076 wide here and split into three equal parts, with each slot in the middle of
    // its part: 1/6, 3/6 and 5/6 of the width.
    EXPECT_NEAR(SentencesRules::traySlot(1, 2048, 1536).x, 475 + 1076 / 6.0, 0.5);
    EXPECT_NEAR(SentencesRules::traySlot(3, 2048, 1536).x, 475 + 1076 * 5 / 6.0, 0.5);
    const auto b = SentencesRules::checkButton(2048, 1536);
    // The button is centred on the screen, at 2048 / 2, and not on the tray, whose middle is at
    // about 475 + 538 = 1013.
    EXPECT_NEAR(b.x + b.w / 2, 1024, 0.01);
    EXPECT_NEAR(b.y, t.bottom() + 0.2f * b.h, 0.01);
}
