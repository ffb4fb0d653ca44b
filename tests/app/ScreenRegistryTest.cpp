// The screens' cards: one per id with none missing, every menu button leading to one, checked
// before the game starts; a --screen with no card is refused, and no control reaches one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "MainP/StartupCheck.h"
#include "states/Menu.h"
#include "support/HeadlessGame.h"

// Checks that screen cards, screen ids and menu buttons agree, and that the game refuses to start
// or to switch when they do not. ScreenRegistry::problems is tried on the registered cards and on
// made-up lists. StartupCheck is then run with extra cards registered for the length of a scope.
// The last test asks for an id without a card through the option, the game and the engine.
TEST(ScreenRegistry, TheAppsCardsAgreeWithEachOtherAndWithTheMenu) {
    EXPECT_EQ(ScreenRegistry::problems(Menu::buttonPictures()), std::vector<std::string>{});
    EXPECT_EQ(ScreenRegistry::highestId(), Game::HANOI);
}

TEST(ScreenRegistry, ProblemsNameTheForgottenAndTheDoubledCards) {
    using Cards = std::vector<ScreenCard>;
    const std::vector<std::string> menu = {"a", "b"};
    // The whole list is compared, order included, so each set of cards has faults of one kind
    // only. Cards 0 and 3, for example, must name 1 and then 2, and nothing else.
    struct Case {
        const char* what;
        Cards cards;
        std::vector<std::string> problems;
    } cases[] = {
        {"all there", Cards{{.id = 0}, {.id = 1, .menuButton = "a"}, {.id = 2, .menuButton = "b"}}, {}},
        {"two for one id", Cards{{.id = 0}, {.id = 1, .menuButton = "a"}, {.id = 1, .menuButton = "b"}},
         {"two screen cards for screen 1"}},
        {"an id skipped", Cards{{.id = 0, .menuButton = "a"}, {.id = 3, .menuButton = "b"}},
         {"screen 1 has no card", "screen 2 has no card"}},
        {"a menu button with no card", Cards{{.id = 0}, {.id = 1, .menuButton = "a"}},
         {"the menu button b leads to no screen card"}},
        {"a card's button the menu lacks", Cards{{.id = 0, .menuButton = "a"}, {.id = 1, .menuButton = "b"}, {.id = 2, .menuButton = "c"}},
         {"the menu has no place for c of screen 2"}},
        {"a card without an id", Cards{{.menuButton = "a"}, {.id = 0, .menuButton = "b"}}, {"a screen card has no id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenRegistry::problems(c.cards, menu), c.problems);
    }
}

TEST(ScreenRegistry, AForgottenOrDoubledCardStopsTheStart) {
    HeadlessGame h;
    // run gives back a problem or nothing. Without a clean start here, the failures below would
    // prove nothing about the added cards.
    ASSERT_FALSE(StartupCheck::run(h.engine())) << "the app's own cards start";
    // Makes an empty screen, as these checks are about the card and not about what it builds.
    auto factory = [](Game&) { return ScreenRegistry::Made{}; };
    {
        // The app already has a card for SALAT, so this one doubles id 9 until the block ends.
        ScreenRegistry::Scoped second({.id = Game::SALAT}, factory);
        const auto problem = StartupCheck::run(h.engine());
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->line.find("two screen cards for screen 9"), std::string::npos) << problem->line;
    }
    {
        // Screen 18 came with its card, screen 17 did not.
        ScreenRegistry::Scoped next({.id = Game::HANOI + 2}, factory);
        const auto problem = StartupCheck::run(h.engine());
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->line.find("screen 17 has no card"), std::string::npos) << problem->line;
    }
    EXPECT_FALSE(StartupCheck::run(h.engine())) << "a test's card goes with its scope";
}

TEST(ScreenRegistry, OnlyAScreenWithACardCanBeAskedFor) {
    EXPECT_EQ(StartupCheck::screenOption(-1), "") << "no --screen: the map";
    EXPECT_EQ(StartupCheck::screenOption(Game::MAP), "");
    EXPECT_EQ(StartupCheck::screenOption(Game::HANOI), "");
    // The upper bound in the message is the highest card id, HANOI, which is 16.
    EXPECT_EQ(StartupCheck::screenOption(17), "--screen expects a screen id 0 to 16, got '17'");

    HeadlessGame h;
    ASSERT_TRUE(h.startedOnTheMap());
    Game& game = h.game();
    game.changeState(Game::HANOI);
    auto* hanoi = game.current_state;
    // Two null pointers would also compare equal further down, so there must be a screen here
    // first.
    ASSERT_NE(hanoi, nullptr);
    game.changeState(17);
    EXPECT_EQ(game.whichScreenMI, Game::HANOI) << "an id with no card leaves the screen in front";
    // The same pointer means the screen in front was neither replaced nor built anew.
    EXPECT_EQ(game.current_state, hanoi);
    EXPECT_FALSE(h.engine().openScreen(17)) << "the automation's `screen 17` is refused";
}
