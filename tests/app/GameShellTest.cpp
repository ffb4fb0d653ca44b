// The shell on the headless platform: first start, screen switching, the home button, the back
// key and the background loops after coming back to the foreground.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainP/General.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/CollectWinning.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "engine/HeadlessServices.h"
#include "managers/PlayGenericSound.h"
#include "states/Map.h"
#include "states/Menu.h"
#include "support/HeadlessGame.h"

namespace {

// The home button exists once start-up has got far enough for the tests to use the game. Before
// that, home is null, and some tests assert so because they must change a service during start-up.
bool loaded(HeadlessGame& h) { return h.game().home != nullptr; }

// Reading also empties the record, so a second call returns just what was played since the first.
// A test with several checks on the same stretch keeps the result in a variable.
std::vector<std::string> played(HeadlessGame& h) { return h.engine().audio.takePlayed(); }

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// A started game past its first-run notice, on the map.
struct Started {
    HeadlessGame h;
    Started() {
        EXPECT_TRUE(h.until([&] { return loaded(h); }));
        if (h.engine().alerts.top()) h.engine().alerts.press(0);
        h.frames(2);
        // The names collected during start-up are thrown away, so that a test hears nothing but
        // the sounds it caused.
        played(h);
    }
};

}  // namespace

TEST(GameShell, FirstStartShowsTheNoticeOnceAndStoresDefaults) {
    std::string dir;
    {
        HeadlessGame h;
        dir = h.dataDir();
        ASSERT_TRUE(h.until([&] { return loaded(h); }));
        EXPECT_EQ(h.game().whichScreenMI, Game::MAP);
        EXPECT_EQ(h.game().rt->readObject("numberOfCoins"), 35);
        EXPECT_EQ(h.game().rt->readObject("volumeFirstTime"), 1);
        // A record that was never written reads as -1, which tells it apart from any stored
        // character.
        EXPECT_EQ(h.game().rt->readObject("whichCharacter"), -1) << "the character is not written at start";
        const auto* alert = h.engine().alerts.top();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title, "ברוכים הבאים לאותיפלא");
        EXPECT_EQ(alert->message, "המשחק דורש סאונד, אנא בדקו שהמכשיר לא במצב שקט.");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
        // The map's loop already plays behind the open notice, while the spoken greeting waits for
        // the button. This call empties the record, so the check after the press sees later sounds
        // alone.
        EXPECT_TRUE(contains(played(h), "backSound"));
        h.engine().alerts.press(0);
        h.frames(2);
        EXPECT_TRUE(contains(played(h), "StartGame"));
        // The copy is made while the first game still exists, so the second start does not depend
        // on what happens to the directory when that game ends.
        std::filesystem::copy(dir, dir + "-copy");
    }
    HeadlessGame again(dir + "-copy");
    ASSERT_TRUE(again.until([&] { return loaded(again); }));
    again.frames(2);
    EXPECT_EQ(again.engine().alerts.top(), nullptr);
    // The copied volumeFirstTime record is what makes this a later start: no notice appears, and
    // the other greeting plays without waiting for a button.
    EXPECT_TRUE(contains(played(again), "StartGameNotFirstTime"));
    std::filesystem::remove_all(dir + "-copy");
}

TEST(GameShell, FontsLoadOneAfterAnotherAndTheSharedAtlasLast) {
    HeadlessGame h;
    const char* order[] = {"NumbersForMapsLevels", "NumbersForMapCoin", "fontForTitles", "fontforSecondaryTitle"};
    int registered = 0;
    for (int frame = 0; frame < 600 && !loaded(h); ++frame) {
        h.frames(1);
        int now = 0;
        while (now < 4 && h.engine().fonts.get(order[now])) ++now;
        // The count gives the unbroken run of fonts from the front. With two loaded it is 2, and
        // the fonts at places 2 and 3 must both be missing. A font that arrived out of turn is
        // caught here.
        for (int later = now; later < 4; ++later)
            EXPECT_EQ(h.engine().fonts.get(order[later]), nullptr) << order[later] << " before " << order[now];
        // The difference from the last frame's count may be 0 or 1. A jump from 1 to 3 would mean
        // that two requests were open together, and the loaders keep just the newest one.
        EXPECT_LE(now - registered, 1) << "two fonts arrived in one frame: they were loaded at once";
        if (now < 4) EXPECT_FALSE(h.game().general && h.game().general->ta) << "the shared atlas before the fourth font";
        registered = now;
    }
    // The loop also ends after 600 frames, so these two checks tell a finished start-up from one
    // that got stuck.
    EXPECT_TRUE(loaded(h));
    EXPECT_EQ(registered, 4);
}

TEST(GameShell, StoredCoinsAndCharacterAreRead) {
    HeadlessGame h;
    {
        // The first game merely lends its data directory and is given no frames. The store has a
        // scope of its own, so it is gone before the second game reads the records.
        engine::RecordStore store(h.dataDir());
        store.write("numberOfCoins", 120);
        store.write("whichCharacter", 6);
    }
    HeadlessGame g(h.dataDir());
    ASSERT_TRUE(g.until([&] { return loaded(g); }));
    EXPECT_EQ(g.game().ledger.numberOfCoins(), 120);
    EXPECT_EQ(g.game().whichCharacter, 6);
}

TEST(GameShell, PerEntryScreenShowsHomeAboveItAndMapAndMenuDoNot) {
    Started s;
    Game& game = s.h.game();
    EXPECT_FALSE(game.home->visible);
    game.changeState(Game::MENU_STATE);
    EXPECT_EQ(game.whichScreenMI, Game::MENU_STATE);
    EXPECT_FALSE(game.home->visible);
    // Entering the menu dims the map instead of removing it, so the map stays behind the menu.
    EXPECT_FLOAT_EQ(game.map_state->alpha, game.alphaDown);
    EXPECT_EQ(game.rt->readObject("numberOfCoins"), game.ledger.numberOfCoins()) << "entering the menu writes the balance";

    game.changeState(Game::HANOI);
    EXPECT_EQ(game.whichScreenMI, Game::HANOI);
    ASSERT_NE(game.current_state, nullptr);
    EXPECT_TRUE(game.home->visible);
    // Later children lie above earlier ones, so the last index is the top. Under the screen, the
    // home button could not be tapped.
    EXPECT_EQ(game.childIndex(game.home), game.numChildren() - 1) << "home button above the screen";
    EXPECT_FALSE(game.Menu_state->visible);

    // The amount is whatever is missing to 77, so the balance ends there from any start: from the
    // default of 35 it earns 42.
    game.ledger.earn(77 - game.ledger.numberOfCoins());  // won in the game, not yet on disk
    // Earning changes the ledger alone. Without this check, the equality after the tap could come
    // from an earlier write and would not show that the menu stored the balance.
    EXPECT_NE(game.rt->readObject("numberOfCoins"), 77);
    game.home->onTap();
    EXPECT_EQ(game.rt->readObject("numberOfCoins"), 77) << "every entry into the menu writes the balance";
}

// A screen in front hides the map's shortcut buttons: a finger on one of them lands on the screen,
// built or still a stand-in.
TEST(GameShell, PerEntryScreenCoversTheShortcutButtons) {
    for (int id : {Game::SALAT, Game::HANOI, Game::GREETINGCARD}) {
        SCOPED_TRACE(id);
        Started s;
        Game& game = s.h.game();
        game.changeState(Game::MENU_STATE);
        game.changeState(id);
        s.h.frames(3);
        for (engine::Button* b : {game.parentsScreen, game.stampsScreen}) {
            ASSERT_NE(b, nullptr);
            // The middle of the button is tested in stage coordinates. What lies there instead is
            // left open, since it differs from screen to screen; it just must not be the button.
            engine::Rect r = b->stageBounds();
            engine::Node* hit = s.h.engine().stage.hitTest({r.x + r.w / 2, r.y + r.h / 2});
            EXPECT_NE(hit, b) << b->name << " is still live behind the screen";
        }
    }
}

TEST(GameShell, TheMapsButtonsAreHiddenBehindAGameAndBackWithTheMapAndMenu) {
    // A game dimmed under the reward overlay would show them through otherwise.
    Started s;
    Game& game = s.h.game();
    // The pointers are gathered once and used across the screen changes, so the shell has to keep
    // these nodes alive and merely switch their visibility.
    const std::vector<engine::Node*> items = {game.greeting, game.parentsScreen, game.stampsScreen,
                                              game.map_state->sumcoin, game.map_state->sumCoinText};
    auto shown = [&] { return std::all_of(items.begin(), items.end(), [](auto* n) { return n && n->visible; }); };
    // Unlike shown(), this does not test for null. The assertion on shown() has to come first,
    // since it ends the test if one of the nodes is missing.
    auto hidden = [&] { return std::none_of(items.begin(), items.end(), [](auto* n) { return n->visible; }); };
    ASSERT_TRUE(shown()) << "the map shows them";
    game.changeState(Game::MENU_STATE);
    EXPECT_TRUE(shown()) << "the menu leaves them usable";
    game.changeState(Game::UNDERWATER);
    EXPECT_TRUE(hidden());
    game.home->onTap();
    EXPECT_TRUE(shown()) << "back in the menu";
    game.changeState(Game::STAMPS);
    EXPECT_TRUE(hidden());
    s.h.engine().stage.onBackKey();
    EXPECT_TRUE(shown()) << "back on the map";
}

// Where the home button and the back key lead from each kind of screen, and whether the back
// key restarts the map's music.
TEST(GameShell, HomeButtonAndBackKeyByScreen) {
    struct Case {
        int from;
        bool viaBackKey;
        int to;
        bool backSoundStarted;
        const char* loopHeard;  // the background loop heard afterwards ("" for silence)
    } cases[] = {
        {Game::SALAT, false, Game::MENU_STATE, false, ""},
        {Game::SALAT, true, Game::MENU_STATE, true, "backSound"},
        {Game::HANOI, false, Game::MENU_STATE, false, ""},
        {Game::HANOI, true, Game::MENU_STATE, true, "backSound"},
        {Game::GREETINGCARD, false, Game::MAP, true, "backSound"},
        {Game::GREETINGCARD, true, Game::MAP, true, "backSound"},
        {Game::SCREENPARENTS, false, Game::MAP, true, "backSound"},
        {Game::SCREENPARENTS, true, Game::MAP, true, "backSound"},
        {Game::STAMPS, false, Game::MAP, true, "backSound"},
        {Game::STAMPS, true, Game::MAP, true, "backSound"},
    };
    // The two games lead back to the menu and the three other screens to the map. Leaving a game
    // by the home button ends in silence, while the back key starts the map's loop even in the
    // menu.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.viaBackKey ? " by back key" : " by home"));
        Started s;
        Game& game = s.h.game();
        game.changeState(Game::MENU_STATE);
        game.changeState(c.from);
        s.h.frames(3);
        // Empties the record just before leaving, so a loop that started on the way into the
        // screen is not taken for one started by the exit.
        played(s.h);
        if (c.viaBackKey) {
            ASSERT_TRUE(s.h.engine().stage.onBackKey);
            EXPECT_TRUE(s.h.engine().stage.onBackKey()) << "the default action is suppressed";
        } else {
            game.home->onTap();
        }
        s.h.frames(3);
        EXPECT_EQ(game.whichScreenMI, c.to);
        EXPECT_EQ(game.current_state, nullptr);
        // The record says whether the loop was started by the exit, and the channels say what is
        // sounding now. Both are needed: a loop left running would be heard without having been
        // started again.
        EXPECT_EQ(contains(played(s.h), "backSound"), c.backSoundStarted);
        const auto heard = game.playSound->channels();
        EXPECT_EQ(heard.background, c.loopHeard);
        if (!c.viaBackKey && c.to == Game::MENU_STATE) {
            EXPECT_EQ(heard.voice, "") << "the home button silences every channel";
            EXPECT_EQ(heard.callback, "");
        }
    }
}

TEST(GameShell, BackKeyBeforeLoadingIsLeftToTheSystem) {
    HeadlessGame h;
    // Checked before a single frame has run. With no handler set, the platform falls back to its
    // own default, which is to quit.
    EXPECT_FALSE(h.engine().stage.onBackKey) << "no handler until the shared atlas is ready";
    h.platform().backKey();
    EXPECT_TRUE(h.engine().quitting()) << "the system's default closes the app";
}

TEST(GameShell, ComingBackStartsTheLoopOfTheScreenInFront) {
    struct Case {
        int screen;
        const char* loop;  // nullptr: none
    } cases[] = {
        {Game::MAP, "backSound"},           {Game::MENU_STATE, "backSound"}, {Game::SALAT, "Salat/backGround"},
        {Game::SCREENPARENTS, nullptr},    {Game::HANOI, nullptr},          {Game::AA2048, nullptr},
        {Game::SLIDEPUZZLE, nullptr},      {Game::PEGSOLITARE, nullptr},    {Game::MONSTERS, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        Started s;
        Game& game = s.h.game();
        // Screens other than the map are entered through the menu. The menu itself needs one
        // change of state, the map none.
        if (c.screen != Game::MAP) game.changeState(Game::MENU_STATE);
        if (c.screen != Game::MENU_STATE && c.screen != Game::MAP) game.changeState(c.screen);
        s.h.frames(3);
        s.h.engine().stage.setActive(false);
        s.h.frames(2);
        // Emptied while the app is in the background, so the names read below belong to the return
        // alone.
        played(s.h);
        s.h.engine().stage.setActive(true);
        s.h.frames(3);
        auto names = played(s.h);
        if (c.loop) {
            EXPECT_TRUE(contains(names, c.loop));
        } else {
            // Both loops in the table contain "back" in small letters, "backSound" as well as
            // "Salat/backGround", so this one search catches either of them.
            for (const auto& n : names) EXPECT_EQ(n.find("back"), std::string::npos) << n;
        }
    }
}

TEST(GameShell, StartUpLaysTheShellOutInItsSceneOrder) {
    HeadlessGame h;
    Game& game = h.game();
    ASSERT_TRUE(h.until([&] { return game.back != nullptr; })) << "the splash shows first on Android";
    // Index 0 is the bottom of the scene, so whatever start-up adds later appears above the
    // splash.
    EXPECT_EQ(game.childIndex(game.back), 0);
    EXPECT_FALSE(game.back->touchable);
    EXPECT_FLOAT_EQ(game.back->width(), float(game.stageW));
    EXPECT_FLOAT_EQ(game.back->height(), float(game.stageH));

    // Until the map's picture is there the shell's buttons wait hidden, under the map.
    ASSERT_TRUE(h.until([&] { return loaded(h); }));
    // A second wait is needed because the home button exists before the map has drawn itself. The
    // shortcuts turning visible is the sign that the map is ready.
    ASSERT_TRUE(h.until([&] { return game.greeting->visible; })) << "the map shows the shortcuts";
    EXPECT_EQ(game.back, nullptr) << "the map removed the splash";
    EXPECT_EQ(game.childByName("LoadingScreen"), nullptr);
    EXPECT_FALSE(game.home->visible);
    EXPECT_FLOAT_EQ(game.home->x, 0);
    EXPECT_FLOAT_EQ(game.home->y, 0);
    EXPECT_NEAR(game.home->width(), game.stageW / 17.0, 0.01);
    // The height follows from the button's own width, not from the stage's height. On a stage 1700
    // wide the button would be 100 by 58.1.
    EXPECT_NEAR(game.home->height(), 0.581 * game.home->width(), 0.01);
    ASSERT_NE(game.collect, nullptr);
    EXPECT_FALSE(game.collect->visible);
    const int mapAt = game.childIndex(game.map_state);
    // The order from bottom to top is home button, map, reward overlay, shortcuts. The home button
    // lies under the map here and comes to the top when a screen is entered.
    EXPECT_LT(game.childIndex(game.home), mapAt);
    EXPECT_LT(mapAt, game.childIndex(game.collect));
    for (engine::Button* b : {game.greeting, game.parentsScreen, game.stampsScreen}) {
        EXPECT_TRUE(b->visible) << b->name;
        EXPECT_GT(game.childIndex(b), game.childIndex(game.collect)) << b->name << " moved to the top";
    }

    game.changeState(Game::MENU_STATE);
    EXPECT_EQ(game.childIndex(game.Menu_state), game.numChildren() - 1) << "the menu joins on top";
}

TEST(GameShell, OnIosTheStartUpSkipsTheSplash) {
    HeadlessGame h("", "ios");
    EXPECT_TRUE(h.game().ios);
    // The splash is looked for after each frame, since one shown for a moment would be gone by the
    // end. The loop stops at the same point as the Android test, when the shortcuts are visible.
    for (int frame = 0; frame < 600 && !(loaded(h) && h.game().greeting->visible); ++frame) {
        h.frames(1);
        ASSERT_EQ(h.game().back, nullptr) << "frame " << frame;
    }
    EXPECT_EQ(h.game().whichScreenMI, Game::MAP);
    EXPECT_TRUE(h.game().greeting->visible);
}

TEST(GameShell, WithoutAnAlertServiceTheFirstStartIsStillMarked) {
    HeadlessGame h;
    auto* alerts = dynamic_cast<engine::HeadlessAlerts*>(&h.engine().alerts);
    ASSERT_NE(alerts, nullptr);
    ASSERT_FALSE(loaded(h)) << "the service must be gone before the start-up finishes";
    // Removed before the first-run notice is due. After that, the notice would already be open and
    // the test would take the ordinary path.
    alerts->setSupported(false);
    ASSERT_TRUE(h.until([&] { return loaded(h); }));
    h.frames(5);
    // The mark is stored without the notice having been shown, so the next start counts as a later
    // one.
    EXPECT_EQ(h.game().rt->readObject("volumeFirstTime"), 1);
    EXPECT_EQ(h.engine().alerts.top(), nullptr);
    // Kept in a variable because reading empties the record: a second call would return an empty
    // list and pass whatever had been played.
    const auto names = played(h);
    EXPECT_FALSE(contains(names, "StartGame")) << "its notice never closed";
    EXPECT_FALSE(contains(names, "StartGameNotFirstTime"));
}

TEST(GameShell, GoingToTheBackgroundStopsLoopVoiceAndAwaitedSound) {
    Started s;
    Game& game = s.h.game();
    int called = 0;
    game.playSound->PlaySoundNow("StartGame");
    game.playSound->PlaySoundNowWithFuncBack("StartGameNotFirstTime", [&] { ++called; });
    s.h.frames(2);
    auto heard = game.playSound->channels();
    ASSERT_EQ(heard.background, "backSound");
    ASSERT_EQ(heard.voice, "StartGame");
    ASSERT_EQ(heard.callback, "StartGameNotFirstTime");

    s.h.engine().stage.setActive(false);
    // No frame lies between the change and this reading, so the sounds must be stopped by the
    // deactivation itself, not by a later update.
    heard = game.playSound->channels();
    EXPECT_EQ(heard.background, "");
    EXPECT_EQ(heard.voice, "");
    EXPECT_EQ(heard.callback, "");
    s.h.engine().stage.setActive(true);
    s.h.seconds(10);
    EXPECT_EQ(called, 0) << "a sound stopped by the background never calls back";
    EXPECT_EQ(game.playSound->channels().background, "backSound") << "the map's loop starts again";
}

TEST(GameShell, ADestroyedGameLeavesNoHandlersOnTheStage) {
    Started s;
    engine::Stage& stage = s.h.engine().stage;
    ASSERT_TRUE(stage.onBackKey);
    // Taking the game off the stage does not delete it yet. No frame runs here, so collectRetired
    // is called by hand to finish the deletion that the handlers must not survive.
    stage.root().removeChildren();
    stage.collectRetired();
    EXPECT_FALSE(stage.onBackKey) << "a back key after the game is gone would reach freed memory";
    EXPECT_FALSE(stage.onActivate);
    EXPECT_FALSE(stage.onDeactivate);
    s.h.platform().backKey();  // the system's default again
    EXPECT_TRUE(s.h.engine().quitting());
}

namespace {
// A stand-in screen that counts what the shell does to it. `takesId` false: its constructor
// forgets to set whichScreenMI.
struct ProbeCounts {
    // The counts live outside the screen because some are read after it has been deleted, and its
    // destructor still writes one of them.
    int made = 0, updates = 0, destroys = 0, deleted = 0;
    bool innerWindowOpen = false;
};
// Shared by all probe screens, so a test resets it before each screen it wants to count.
ProbeCounts probe;

class ProbeScreen : public engine::Node, public Istate {
public:
    ProbeScreen(Game& game, int id, bool takesId) {
        ++probe.made;
        // Taking the id is how a screen tells the shell that it is now in front. Left out, the
        // shell neither adds the screen to the scene nor updates it.
        if (takesId) game.whichScreenMI = id;
        name = "probeScreen";
    }
    ~ProbeScreen() override { ++probe.deleted; }
    void update() override { ++probe.updates; }
    bool closeInnerWindow() override { return probe.innerWindowOpen; }
    void destroy() override {
        ++probe.destroys;
        // Leaving the parent is not yet deletion. The object goes in a later frame, which is why
        // destroys and deleted are counted apart.
        removeFromParent();
    }
};

constexpr int kProbeId = 40, kForgetfulProbeId = 41;  // outside the app's ids

ScreenRegistry::Factory probeOf(int id, bool takesId) {
    // The values are captured by copy, as the factory runs long after probeOf has returned. One
    // object is handed over twice, once as the scene node and once as the state to update.
    return [id, takesId](Game& g) {
        auto* p = new ProbeScreen(g, id, takesId);
        return ScreenRegistry::Made{p, p};
    };
}
}  // namespace

TEST(GameShell, TheScreenInFrontIsUpdatedEachFrameAndDestroyedOnceWhenLeft) {
    // Both registrations last until the end of the test and are made before the game starts. Being
    // declared first, they are also undone after the game is gone.
    ScreenRegistry::Scoped card({.id = kProbeId}, probeOf(kProbeId, true));
    ScreenRegistry::Scoped forgetful({.id = kForgetfulProbeId}, probeOf(kForgetfulProbeId, false));
    Started s;
    Game& game = s.h.game();
    probe = {};
    game.changeState(Game::MENU_STATE);
    game.changeState(kProbeId);
    ASSERT_EQ(probe.made, 1);
    ASSERT_NE(game.current_state, nullptr);
    auto* node = game.childByName("probeScreen");
    ASSERT_NE(node, nullptr) << "a screen that takes its id joins the scene";
    // The new screen goes directly below the home button: second from the top, with the button at
    // the last index.
    EXPECT_EQ(game.childIndex(node), game.numChildren() - 2);
    EXPECT_EQ(game.childIndex(game.home), game.numChildren() - 1);
    s.h.frames(5);
    EXPECT_EQ(probe.updates, 5);

    // Only the sticker room's buy window holds the home button back; on a game it leads out.
    probe.innerWindowOpen = true;
    game.home->onTap();
    EXPECT_EQ(game.whichScreenMI, Game::MENU_STATE);
    EXPECT_EQ(probe.destroys, 1);
    s.h.frames(3);
    // The count stays at 5 although three more frames have run. Those frames are also what gives
    // the deletion checked next its time.
    EXPECT_EQ(probe.updates, 5) << "no update after leaving";
    EXPECT_EQ(probe.deleted, 1);

    // A screen that does not take its id is never put on the scene, nor kept as the one in front.
    probe = {};
    game.changeState(kForgetfulProbeId);
    EXPECT_EQ(probe.made, 1);
    EXPECT_EQ(game.current_state, nullptr);
    EXPECT_EQ(game.childByName("probeScreen"), nullptr);
    EXPECT_FALSE(game.home->visible);
    s.h.frames(3);
    EXPECT_EQ(probe.updates, 0);
    // Although never put on the scene, the rejected screen is still freed exactly once.
    EXPECT_EQ(probe.deleted, 1);
}


TEST(Utils, CalcProportionFitsTheLargestBoxWithTheRatio) {
    struct Case {
        double w, h, ratio;
        int outW, outH;
    } cases[] = {
        {100, 100, 2, 100, 50}, {100, 100, 0.5, 50, 100}, {100, 100, 1, 100, 99},
        {100.9, 100.9, 2, 100, 50}, {300, 100, 2, 200, 100}, {120, 100, 1.2, 120, 99},
        // No box has such a shape: the largest box comes back unchanged instead of stepping for ever.
        {0, 100, 1, 0, 100}, {100, 100, 0, 100, 100}, {100, 100, -1, 100, 100},
    };
    // Fractions of the box are cut off, so 100.9 counts as 100. A box of 300 by 100 with ratio 2
    // is limited by its height and gives 200 by 100. Where the ratio fits exactly, the height
    // comes out one lower: 100 by 100 with ratio 1 gives 100 by 99.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " ratio " << c.ratio);
        auto [w, h] = Utils::calcProportion(c.w, c.h, c.ratio);
        EXPECT_EQ(w, c.outW);
        EXPECT_EQ(h, c.outH);
    }
}

TEST(Utils, ANewerPictureRequestReplacesTheOlderOne) {
    Started s;
    std::vector<std::string> got;
    engine::Lifetime owner;
    s.h.game().utils->loadImage("GeneralAssets/LoadingScreen.png", [&](auto) { got.push_back("first"); }, owner);
    // Asked for before a frame has run, while the first request is still open. Sharing one owner
    // shows that the newer request alone ends the older one.
    s.h.game().utils->loadImage("GeneralAssets/General.png", [&](auto t) { got.push_back(t ? "second" : "null"); }, owner);
    s.h.frames(3);
    // A single entry is expected, so the replaced request must not call back at all, not even with
    // a null picture.
    EXPECT_EQ(got, std::vector<std::string>{"second"});
}

TEST(Utils, AtlasIsBuiltOnceAndNotForADeadOwner) {
    Started s;
    int built = 0;
    {
        engine::Lifetime owner;
        // The count rises by one only if an atlas arrived and contains the home picture. A null
        // atlas adds 0 and is not dereferenced.
        s.h.game().utils->loadAtlas("GeneralAssets/", "General", [&](auto a) { built += a && a->has("home"); }, owner);
        s.h.frames(3);
        EXPECT_EQ(built, 1);
    }
    {
        engine::Lifetime owner;
        s.h.game().utils->loadAtlas("GeneralAssets/", "General", [&](auto) { ++built; }, owner);
        // Revoked between the request and the first frame, so the request is still open when its
        // owner goes.
        owner.revoke();
        s.h.frames(3);
        EXPECT_EQ(built, 1) << "a screen destroyed before its atlas arrived gets nothing";
    }
}

// Atlas and font requests share one pair of loaders: whichever is asked for last is the only one
// built, in either order.
TEST(Utils, ANewerAtlasOrFontRequestReplacesTheOlderOne) {
    // Both orders are needed: one alone would also pass if fonts simply took precedence over
    // atlases, or the reverse.
    for (bool atlasFirst : {true, false}) {
        SCOPED_TRACE(atlasFirst ? "atlas, then font" : "font, then atlas");
        Started s;
        Utils& utils = *s.h.game().utils;
        engine::Lifetime owner;
        std::vector<std::string> got;
        auto atlas = [&] {
            utils.loadAtlas("GeneralAssets/", "General", [&](auto a) { got.push_back(a ? "atlas" : "null"); }, owner);
        };
        auto font = [&] { utils.loadFont("/GeneralAssets/fonts/", "NumbersForMapCoin", [&] { got.push_back("font"); }, owner); };
        if (atlasFirst) {
            atlas();
            font();
        } else {
            font();
            atlas();
        }
        s.h.frames(5);
        // Five frames are enough for either request, so the single entry means that the older one
        // was dropped, not that it was still on its way.
        EXPECT_EQ(got, std::vector<std::string>{atlasFirst ? "font" : "atlas"});
    }
}
