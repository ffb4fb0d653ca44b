// The coin ledger's flows as the games, the overlay, the present and the menu drive them: the
// balance, the baseline, the coins towards the map and what is on disk after each step.
#include "Objects/CoinLedger.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/PlatformFixture.h"

using enginetest::TempDir;

namespace {

// One move on the ledger and the absolute values expected right after it. Steps share one ledger,
// so each row continues from the row above.
struct Step {
    const char* what;
    std::function<void(CoinLedger&)> act;
    int coins, before, toUpLevel, stored;  // stored -1: nothing written yet
};

// Declaration order matters: the store needs the folder and rt needs the store, and the ledger,
// destroyed first, never outlives what it writes through. The ledger has no storage until a step
// passes rt to open().
struct Rig {
    TempDir dir;
    engine::RecordStore store{dir.path()};
    SaveRetriveLocalStorage rt{store};
    CoinLedger ledger;
};

// Checks all four values after every step, so a move that changes something it should leave alone
// fails too. Failures don't stop the run, so one wrong step can also fail the rows after it.
void play(const std::vector<Step>& steps, Rig& r) {
    for (const auto& s : steps) {
        s.act(r.ledger);
        EXPECT_EQ(r.ledger.numberOfCoins(), s.coins) << s.what;
        EXPECT_EQ(r.ledger.numberOfCoinsBefore(), s.before) << s.what;
        EXPECT_EQ(r.ledger.howManyCoinsToUpLevel(), s.toUpLevel) << s.what;
        EXPECT_EQ(r.rt.readObject("numberOfCoins"), s.stored) << s.what;
    }
}

}  // namespace

// Counting adds the balance less the baseline to the coins for the map, then moves the baseline
// up: 41 - 35 = 6, later 46 - 41 = 5, making 11. The present's three coins are written at once but
// leave the baseline at 41, so the second count includes them. Taking the winnings resets them to
// 0.
TEST(CoinLedger, ALevelFromFirstStartToTheMap) {
    Rig r;
    play({
             {"first start", [&](CoinLedger& l) { l.open(r.rt); }, 35, 0, 0, 35},
             {"menu entry", [](CoinLedger& l) { l.save(); }, 35, 0, 0, 35},
             {"badge made", [](CoinLedger& l) { l.startCounting(); }, 35, 35, 0, 35},
             {"chain of six coins", [](CoinLedger& l) { l.earn(6); }, 41, 35, 0, 35},
             {"overlay counts", [](CoinLedger& l) { EXPECT_EQ(l.countWinnings(), 6); }, 41, 41, 6, 35},
             {"present pays three", [](CoinLedger& l) { l.earnAndSave(3); }, 44, 41, 6, 44},
             {"next level's chain", [](CoinLedger& l) { l.earn(2); }, 46, 41, 6, 44},
             {"its overlay counts the present too", [](CoinLedger& l) { EXPECT_EQ(l.countWinnings(), 5); }, 46, 46, 11, 44},
             {"menu entry writes", [](CoinLedger& l) { l.save(); }, 46, 46, 11, 46},
             {"menu closes", [](CoinLedger& l) { EXPECT_EQ(l.takeWinningsForMap(), 11); }, 46, 46, 0, 46},
         },
         r);
}

TEST(CoinLedger, SpendingIsWrittenAtOnceAndNeverGoesBelowNothing) {
    Rig r;
    // Written before open(), so the ledger reads this balance instead of granting the first one.
    r.rt.writeObject(100, "numberOfCoins");
    play({
             {"stored balance read", [&](CoinLedger& l) { l.open(r.rt); }, 100, 0, 0, 100},
             {"exactly the price", [](CoinLedger& l) { EXPECT_TRUE(l.spend(80)); }, 20, 0, 0, 20},
             {"short of the price", [](CoinLedger& l) { EXPECT_FALSE(l.spend(21)); }, 20, 0, 0, 20},
             {"a negative price", [](CoinLedger& l) { EXPECT_FALSE(l.spend(-5)); }, 20, 0, 0, 20},
             {"the rest", [](CoinLedger& l) { EXPECT_TRUE(l.spend(20)); }, 0, 0, 0, 0},
         },
         r);
}

// Here the balance is below the baseline, 20 - 50 = -30, which counts as 0; the baseline still
// drops to 20, so later coins count from there.
TEST(CoinLedger, CoinsSpentAfterTheBaselineAreNoNegativeWinnings) {
    Rig r;
    r.rt.writeObject(50, "numberOfCoins");
    play({
             {"open", [&](CoinLedger& l) { l.open(r.rt); }, 50, 0, 0, 50},
             {"badge", [](CoinLedger& l) { l.startCounting(); }, 50, 50, 0, 50},
             {"a sticker bought", [](CoinLedger& l) { l.spend(30); }, 20, 50, 0, 20},
             {"counted", [](CoinLedger& l) { EXPECT_EQ(l.countWinnings(), 0); }, 20, 20, 0, 20},
         },
         r);
}

// Winnings follow the capped balance, not the coins offered: ten are earned, but only 2 fit and
// are counted. The second earning leaves the balance unchanged yet still writes it.
TEST(CoinLedger, TheBalanceSaturatesAtTheTop) {
    Rig r;
    r.rt.writeObject(INT_MAX - 2, "numberOfCoins");
    play({
             {"open", [&](CoinLedger& l) { l.open(r.rt); }, INT_MAX - 2, 0, 0, INT_MAX - 2},
             {"badge", [](CoinLedger& l) { l.startCounting(); }, INT_MAX - 2, INT_MAX - 2, 0, INT_MAX - 2},
             {"coins past the top", [](CoinLedger& l) { l.earn(5); }, INT_MAX, INT_MAX - 2, 0, INT_MAX - 2},
             {"a present past the top", [](CoinLedger& l) { l.earnAndSave(5); }, INT_MAX, INT_MAX - 2, 0, INT_MAX},
             {"counted", [](CoinLedger& l) { l.countWinnings(); }, INT_MAX, INT_MAX, 2, INT_MAX},
         },
         r);
}

TEST(CoinLedger, EveryMoveOfTheBalanceIsToldAndNothingElse) {
    Rig r;
    r.ledger.open(r.rt);
    std::vector<int> told;
    // Attached after open(), so the opening balance is not among the values told.
    r.ledger.onChange = [&told](int coins) { told.push_back(coins); };
    r.ledger.startCounting();
    r.ledger.earn(2);
    r.ledger.earn(0);
    r.ledger.earnAndSave(3);
    r.ledger.countWinnings();
    EXPECT_FALSE(r.ledger.spend(1000));
    EXPECT_TRUE(r.ledger.spend(4));
    r.ledger.takeWinningsForMap();
    r.ledger.save();
    const int first = CoinLedger::kFirstBalance;
    // With a first balance of 35 this is 37, 40, 36. Earning 0, the refused spend, counting,
    // taking and saving add no entry.
    EXPECT_EQ(told, (std::vector<int>{first + 2, first + 5, first + 1}));
}
