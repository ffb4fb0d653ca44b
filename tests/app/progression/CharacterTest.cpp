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
        // Two taps more: the second coin is still in flight when the first opens the character.
        w.map().moveCoinToGetCharacter(card);
        w.map().moveCoinToGetCharacter(card);
        EXPECT_EQ(w.game().ledger.numberOfCoins(), 599);
        w.seconds(0.5);
        EXPECT_FALSE(card.visible);
        auto* opened = w.map().chooseC->openCards[5];
        ASSERT_NE(opened, nullptr);
        EXPECT_FLOAT_EQ(opened->x, card.x);
        EXPECT_EQ(w.stored("whichCloseGotOpend"),
                  engine::Value(engine::ValueList{false, true, false, false}));
        EXPECT_EQ(w.stored("numberOfCoins"), engine::Value(599));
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
    EXPECT_EQ(chooser.closeCards[2]->txt->text, "0/400") << "a half-paid character starts again";
    std::filesystem::remove_all(dir + "-again");
}

TEST(Character, ChoosingTheSameCharacterStoresItToo) {
    ProgressionWorld w;
    ASSERT_TRUE(w.tapNamed("character"));
    // Locked card 1 (character 6) shares the name "1" with open card 1; tap the open one.
    w.tap(*w.map().chooseC->openCards[0]->picture);
    EXPECT_FALSE(w.map().chooserOpen());
    EXPECT_EQ(w.stored("whichCharacter"), engine::Value(1));
    // With the chooser closed, "1" is the bubble again.
    ASSERT_TRUE(w.tapNamed("1"));
    EXPECT_EQ(w.game().whichScreenMI, Game::MENU_STATE);
}

TEST(Character, PaidCoinFliesFromTheCounterToTheCardsCount) {
    ProgressionWorld w({{"numberOfCoins", engine::Value(50)}});
    Game& g = w.game();
    ASSERT_TRUE(w.tapNamed("character"));
    for (int i : {2, 0}) {
        SCOPED_TRACE("locked card " + std::to_string(i));
        closeCharacter& card = lockedCard(w, i);
        w.map().moveCoinToGetCharacter(card);
        // Only the coin just sent is in the air.
        engine::Image* coin = nullptr;
        for (auto* c : w.map().flyCoins)
            if (c->visible) coin = c;
        ASSERT_NE(coin, nullptr);
        // Its pivot is its centre, so its position is the point it flies through (the map is at
        // the stage's origin).
        EXPECT_NEAR(coin->x, 0.745f * g.stageW, 1);
        EXPECT_NEAR(coin->y, 0.052f * g.stageH, 1);
        w.seconds(0.45);
        EXPECT_FALSE(coin->visible);
        const float cardLeft = card.parent()->localToStage({card.x, 0}).x;
        EXPECT_NEAR(coin->x, cardLeft + 0.75f * card.cardW, 1);
        EXPECT_NEAR(coin->y, 0.8f * g.stageH, 1);
    }
}
