// The character chooser: open and locked cards, paying coins into a locked character one tap at
// a time, opening it at 400, choosing, and what a restart keeps.
#include <gtest/gtest.h>

#include "MainP/Game.h"
#include "Objects/Charecter.h"
#include "Objects/ChooseCharacter.h"
#include "Objects/closeCharacter.h"
#include "Objects/openCharacter.h"
#include "ProgressionWorld.h"
#include "states/Map.h"

using namespace progression_test;

namespace {
closeCharacter& lockedCard(ProgressionWorld& w, int index) { return *w.map().chooseC->closeCards[index]; }
}  // namespace

TEST(Character, FirstStartShowsFourOpenAndFourLockedAtZero) {
    ProgressionWorld w;
    EXPECT_EQ(w.map().character->picture->textureName(), "character1");
    ASSERT_TRUE(w.tapNamed("character"));
    ASSERT_TRUE(w.map().chooserOpen());
    auto& chooser = *w.map().chooseC;
    for (int n = 1; n <= 4; ++n) EXPECT_NE(chooser.openCards[n - 1], nullptr) << n;
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(chooser.closeCards[i], nullptr) << i;
        EXPECT_EQ(chooser.closeCards[i]->name, std::to_string(i));
        EXPECT_EQ(chooser.closeCards[i]->txt->text, "0/400");
        EXPECT_EQ(chooser.openCards[4 + i], nullptr);
    }
    // The close control and the back key both hide it; it is made only once.
    ASSERT_TRUE(w.tapNamed("exitChooser"));
    EXPECT_FALSE(w.map().chooserOpen());
    ASSERT_TRUE(w.tapNamed("character"));
    EXPECT_EQ(w.map().chooseC, &chooser);
    EXPECT_TRUE(w.engine().stage.onBackKey());
    EXPECT_FALSE(w.map().chooserOpen());
    EXPECT_EQ(w.game().whichScreenMI, Game::MAP);
}

TEST(Character, AStoredNumberWithNoPictureShowsTheFirstCharacter) {
    for (int stored : {0, 9, -7}) {
        SCOPED_TRACE(stored);
        ProgressionWorld w({{"whichCharacter", engine::Value(stored)}});
        EXPECT_EQ(w.map().character->picture->textureName(), "character1");
        EXPECT_EQ(w.game().whichCharacter, 1);
        ASSERT_TRUE(w.tapNamed("character"));
        EXPECT_TRUE(w.map().chooserOpen());
    }
}

TEST(Character, PayingNeedsMoreThanOneCoin) {
    struct Case {
        int coins, left, paid;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {5, 4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins");
        ProgressionWorld w({{"numberOfCoins", engine::Value(c.coins)}});
        ASSERT_TRUE(w.tapNamed("character"));
        w.played();
        ASSERT_TRUE(w.tapNamed("plusSign"));
        EXPECT_EQ(w.game().ledger.numberOfCoins(), c.left) << "the total drops at the tap";
        EXPECT_EQ(w.map().sumCoinText->text, std::to_string(c.left));
        EXPECT_EQ(w.count(w.played(), "coinToPay"), c.paid);
        w.seconds(0.5);
        // The plus button topmost is the first locked card's (character 8 is drawn last, so the
        // hit test found the card under the finger: the one named by tapNamed's topmost match).
        int paid = 0;
        for (int i = 0; i < 4; ++i) paid += lockedCard(w, i).howManyCoinsNow;
        EXPECT_EQ(paid, c.paid) << "the counter rises when the coin arrives";
    }
}

TEST(Character, FourHundredCoinsOpenTheCharacterForGood) {
    std::string dir;
    {
        ProgressionWorld w({{"numberOfCoins", engine::Value(1000)}});
        ASSERT_TRUE(w.tapNamed("character"));
        closeCharacter& card = lockedCard(w, 1);  // character 6
        // A few real taps on the picture, then the rest paid straight in.
        for (int i = 0; i < 3; ++i) w.tap(*card.picture);
        w.seconds(0.5);
        EXPECT_EQ(card.txt->text, "3/400");
        EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(997)) << "paid coins are gone even before it opens";
        for (int i = 3; i < 399; ++i) w.map().moveCoinToGetCharacter(card);
        w.seconds(0.5);
        EXPECT_EQ(card.txt->text, "399/400");
        EXPECT_EQ(w.stored("whichCloseGotOpend"), engine::Value());
        // Two taps more while the 400th coin is still in flight: the second finds the price paid
        // and takes nothing.
        w.map().moveCoinToGetCharacter(card);
        w.map().moveCoinToGetCharacter(card);
        EXPECT_EQ(w.game().ledger.numberOfCoins(), 600);
        w.seconds(0.5);
        EXPECT_FALSE(card.visible);
        auto* opened = w.map().chooseC->openCards[5];
        ASSERT_NE(opened, nullptr);
        EXPECT_FLOAT_EQ(opened->x, card.x);
        EXPECT_EQ(w.stored("whichCloseGotOpend"),
                  engine::Value(engine::ValueList{false, true, false, false}));
        EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(600));
        // Choosing it: the figure changes, the chooser closes, the choice is stored.
        ASSERT_TRUE(w.tapNamed("6"));
        EXPECT_FALSE(w.map().chooserOpen());
        EXPECT_EQ(w.map().character->picture->textureName(), "character6");
        EXPECT_EQ(w.game().whichCharacter, 6);
        EXPECT_EQ(w.stored("whichCharacter"), engine::Value(6));
        // Half-paid into character 7 this run.
        ASSERT_TRUE(w.tapNamed("character"));
        for (int i = 0; i < 10; ++i) w.map().moveCoinToGetCharacter(lockedCard(w, 2));
        w.seconds(0.5);
        EXPECT_EQ(lockedCard(w, 2).txt->text, "10/400");
        dir = w.dataDir();
        std::filesystem::copy(dir, dir + "-again");
    }
    ProgressionWorld again({}, dir + "-again");
    EXPECT_EQ(again.game().whichCharacter, 6);
    EXPECT_EQ(again.map().character->picture->textureName(), "character6");
    ASSERT_TRUE(again.tapNamed("character"));
    auto& chooser = *again.map().chooseC;
    EXPECT_NE(chooser.openCards[5], nullptr);
    EXPECT_EQ(chooser.closeCards[1], nullptr);
    ASSERT_NE(chooser.closeCards[2], nullptr);
    EXPECT_EQ(chooser.closeCards[2]->txt->text, "10/400") << "the coins paid in count on after a restart";
    EXPECT_EQ(chooser.closeCards[3]->txt->text, "0/400");
    std::filesystem::remove_all(dir + "-again");
}

// The coins paid into a locked character are stored at each tap (before the balance), and the
// chooser of the next run counts on from there; a count stored in full opens the character.
TEST(Character, PaidCoinsAreKeptAcrossRestartsAndAFullCountOpens) {
    const engine::ValueList paid{engine::Value(6), engine::Value(0), engine::Value(400), engine::Value(0)};
    ProgressionWorld w({{"numberOfCoins", engine::Value(207)}, {"coinsPaidIntoCharacters", engine::Value(paid)}});
    ASSERT_TRUE(w.tapNamed("character"));
    auto& chooser = *w.map().chooseC;
    ASSERT_NE(chooser.closeCards[0], nullptr);
    EXPECT_EQ(chooser.closeCards[0]->txt->text, "6/400");
    EXPECT_EQ(chooser.closeCards[2], nullptr);
    EXPECT_NE(chooser.openCards[6], nullptr) << "paid in full before the app ended: open";
    EXPECT_EQ(w.stored("whichCloseGotOpend"), engine::Value(engine::ValueList{false, false, true, false}));

    w.map().moveCoinToGetCharacter(*chooser.closeCards[0]);
    EXPECT_EQ(w.stored("coinsPaidIntoCharacters"),
              engine::Value(engine::ValueList{engine::Value(7), engine::Value(0), engine::Value(400), engine::Value(0)}))
        << "stored at the tap, with the balance";
    EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(206));
    EXPECT_EQ(chooser.closeCards[0]->txt->text, "6/400") << "the counter rises when the coin lands";
    w.seconds(0.5);
    EXPECT_EQ(chooser.closeCards[0]->txt->text, "7/400");
}

// The last coin of a character killed at every write it makes: the disk keeps only the first k
// writes (the store refuses the rest, as a killed process never makes them). The next start finds
// the old state or the character paid for, never the coin gone and the character still locked.
namespace {

std::string freshDir() {
    char tmpl[] = "/tmp/otipele-lastcoin-XXXXXX";
    return mkdtemp(tmpl);
}

// Pays the 400th coin into character 6 with only the first `allowed` writes reaching the disk
// (-1: all), until the game ends; the keys of every write asked for.
std::vector<std::string> payLastCoin(const std::string& dir, int allowed) {
    std::vector<std::string> keys;
    const engine::ValueList paid{engine::Value(0), engine::Value(399), engine::Value(0), engine::Value(0)};
    ProgressionWorld w({{"numberOfCoins", engine::Value(500)}, {"coinsPaidIntoCharacters", engine::Value(paid)}}, dir);
    EXPECT_TRUE(w.tapNamed("character"));
    w.game().rt->store().setCommitHook([&](const std::string& key) {
        keys.push_back(key);
        return allowed < 0 || int(keys.size()) <= allowed;
    });
    w.map().moveCoinToGetCharacter(*w.map().chooseC->closeCards[1]);
    w.seconds(0.5);
    EXPECT_NE(w.map().chooseC->openCards[5], nullptr) << "the character never opened";
    w.game().rt->store().flush();
    return keys;  // the hook stays on while the game ends, which writes the balance once more
}

}  // namespace

TEST(Character, TheLastCoinKilledAtEveryWriteNeverTakesACoinForNothing) {
    std::string dir = freshDir();
    const auto keys = payLastCoin(dir, -1);
    std::filesystem::remove_all(dir);
    ASSERT_GE(keys.size(), 3u) << "the count, the balance and the opened character";
    int sawOld = 0, sawOpen = 0;
    for (int k = 0; k <= int(keys.size()); ++k) {
        SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
        dir = freshDir();
        payLastCoin(dir, k);
        {
            ProgressionWorld again({}, dir);
            ASSERT_TRUE(again.tapNamed("character"));
            const int coins = again.game().ledger.numberOfCoins();
            const bool open = again.map().chooseC->openCards[5] != nullptr;
            const auto* card = again.map().chooseC->closeCards[1];
            EXPECT_TRUE((open && (coins == 499 || coins == 500)) ||
                        (!open && coins == 500 && card && card->howManyCoinsNow == 399))
                << "coins " << coins << ", " << (open ? "open" : "locked");
            sawOld += !open;
            sawOpen += open;
        }
        std::filesystem::remove_all(dir);
    }
    EXPECT_GE(sawOld, 1);
    EXPECT_GE(sawOpen, 2);
}
