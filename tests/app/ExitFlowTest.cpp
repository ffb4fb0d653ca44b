// The parents' dialogs on the headless platform: the exit flow's three states, the re-activation
// promotion, the rating prompt, sibling launches on the virtual clock, and the version check
// against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "MainP/AppSettings.h"
#include "MainP/ExitFlow.h"
#include "engine/HeadlessServices.h"
#include "managers/PlayGenericSound.h"
#include "support/HeadlessGame.h"
#include "support/LoopbackServer.h"

namespace {

// These texts are matched whole against the message of the alert on screen, so a wording changed
// in the app has to change here too. Otherwise the promotion test stops at its table lookup.
const char* const kMemoryPromo = "מוזמנים להוריד בחינם את האפליקציה החדשה שלנו לפיתוח הזיכרון לילדים";
const char* const kThinkingPromo = "מוזמנים להוריד בחינם את האפליקציה שלנו משחקי חשיבה לילדים";
const char* const kToddlerPromo = "מוזמנים להוריד בחינם את האפליקציה החדשה שלנו משחקי פעוטות";

// A settings file turning the version check on and pointing both version documents at a closed
// port on this machine, so that the start-up check never leaves it and fails at once.
std::string offlineSettings() {
    // The static's lambda runs once per process, so all the games of this file share one settings
    // file and one refused port, however many are started.
    static const std::string path = [] {
        char tmpl[] = "/tmp/otipele-offline-XXXXXX";
        // mkstemp replaces the X characters inside the array itself. The template therefore has to
        // be writable, and the file's real name can be read from it only after this call.
        int fd = mkstemp(tmpl);
        const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/v.json";
        const std::string text =
            "{\"versionCheck\": \"on\", \"versionUrlAndroid\": \"" + url + "\", \"versionUrlIos\": \"" + url + "\"}";
        (void)!write(fd, text.data(), text.size());
        close(fd);
        return std::string(tmpl);
    }();
    return path;
}

// A game past its first-run notice and its start-up version check, on the map.
struct Started {
    HeadlessGame h;
    // The seed is what the promotion test varies to get a different promotion. The settings file
    // goes in at construction because the version check already runs during start-up.
    explicit Started(std::string platform = "android", uint64_t seed = 7) : h("", platform, seed, offlineSettings()) {
        EXPECT_TRUE(h.until([&] { return h.game().home != nullptr; }));
        // What leaves the app is what these tests follow; the grown-ups' question before it has
        // its own tests.
        h.engine().settings.set(AppSettings::kParentalGate, "off");
        // The first-run notice has to go before a test starts: while an alert is open, back()
        // sends no key to the stage, and press() would hit the notice instead of the expected
        // prompt.
        if (h.engine().alerts.top()) h.engine().alerts.press(0);
        const auto start = std::chrono::steady_clock::now();
        // The answer comes from a worker in real time, while the game moves on by frames. Each
        // turn therefore runs one frame to take the answer in and sleeps a millisecond to let the
        // worker get on. Five real seconds bound the wait.
        while (h.game().exitFlow->versionAnswers == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            h.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed check counts as an answer too, so the refused port brings the count to exactly
        // 1. Waiting for it here matters to checkVersionAt, which takes the next change of the
        // count for the answer to its own request.
        EXPECT_EQ(h.game().exitFlow->versionAnswers, 1);
        EXPECT_EQ(h.engine().alerts.top(), nullptr);
        h.frames(2);
    }
    ExitFlow& flow() { return *h.game().exitFlow; }
    // Null when no alert is open. Ask again after a press or a frame, since another alert may have
    // come to the top or been uncovered by then.
    const engine::AlertRequest* alert() { return h.engine().alerts.top(); }
    void press(int k) {
        // A failed ASSERT leaves just this helper, not the test that called it, so the test's next
        // lines still run. Tests that depend on the alert assert it themselves first.
        ASSERT_NE(alert(), nullptr);
        h.engine().alerts.press(k);
        h.frames(1);
    }
    // The back key as the platform delivers it: an open alert takes it.
    void back() {
        // With an alert open, no key reaches the stage and the alert is not closed here either:
        // the call merely runs a frame. A test gets past an alert with press().
        if (!alert()) h.engine().stage.onBackKey();
        h.frames(1);
    }
    void background() {
        h.engine().stage.setActive(false);
        h.frames(1);
    }
    void foreground() {
        h.engine().stage.setActive(true);
        h.frames(1);
    }
    // The list holds what was opened since the start, in order. Tests compare its size before and
    // after a step and read the newest entry with back().
    std::vector<std::string> opened() { return h.engine().urls.opened(); }
    bool closed() { return h.engine().quitting(); }
};

TEST(ExitFlow, RatingPromptGetsItsTextsAndThisPlatformsStoreIdentifier) {
    for (const char* platform : {"android", "ios"}) {
        Started s(platform);
        auto* rating = dynamic_cast<engine::RecordedRating*>(&s.h.engine().rating);
        ASSERT_NE(rating, nullptr);
        const bool ios = std::string(platform) == "ios";
        const std::string id = AppSettings::storeId(s.h.engine().settings, ios);
        // The expected identifier is looked up with the same iOS flag as the platform under test,
        // so a prompt filled with the other store's identifier fails in one of the two rounds.
        EXPECT_EQ(rating->storeId(), id) << platform;
        ASSERT_TRUE(rating->prompt()) << platform;
        EXPECT_EQ(rating->prompt()->storeId, id);
        EXPECT_EQ(rating->prompt()->title, "אנחנו אוהבים אותך");
        EXPECT_EQ(rating->prompt()->message, "אם אתם אוהבים את אותיפלא לכיתה א, נשמח מאוד אם תדרגו אותנו.");
        EXPECT_EQ(rating->prompt()->rateLabel, "דרגו כעת");
        EXPECT_EQ(rating->prompt()->neverLabel, "אל תשאל שוב");
        EXPECT_EQ(rating->prompt()->laterLabel, "בפעם אחרת");
        EXPECT_EQ(rating->launches(), 1);
    }
}

TEST(ExitFlow, TheConfigFileOverridesTheBuiltInSettings) {
    Started s;
    const auto& settings = s.h.engine().settings;
    // With a start position of 0, rfind can match at the very beginning and nowhere else, which
    // makes this a test for the prefix. The port is left out because it is chosen at run time.
    EXPECT_EQ(AppSettings::versionUrl(settings, false).rfind("http://127.0.0.1:", 0), 0u);
    // What the file does not name keeps its built-in value.
    EXPECT_EQ(AppSettings::storeId(settings, false), AppSettings::defaults().at(AppSettings::kStoreIdAndroid));
}

TEST(ExitFlow, FirstBackKeyShowsTheSharePromptAndCloseEndsTheApp) {
    Started s;
    s.back();
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "ואהבת לרעך כמוך");
    EXPECT_EQ(s.alert()->message,
              "אם אתם אוהבים את אותיפלא, עזרו לחבריכם למצוא אותנו. הם יוקירו לכם תודה ואנחנו נוכל לבנות עוד ועוד "
              "משחקים חינמיים עבורכם.");
    EXPECT_EQ(s.alert()->buttons, (std::vector<std::string>{"סגור", "שתף"}));
    EXPECT_FALSE(s.closed());
    // The loop must be heard here, or the check for silence after closing would pass without
    // proving anything.
    EXPECT_FALSE(s.h.game().playSound->channels().background.empty()) << "the map's loop plays before closing";
    s.press(0);
    EXPECT_TRUE(s.closed());
    EXPECT_EQ(s.h.engine().exitCode(), 0);
    EXPECT_TRUE(s.h.game().playSound->channels().background.empty()) << "every sound stops before the end";
    EXPECT_TRUE(s.h.engine().share.history().empty());
}

TEST(ExitFlow, ShareThenComingBackShowsAPromotionAndTheNextBackKeyCloses) {
    Started s;
    s.back();
    s.press(1);  // "שתף"
    const auto shared = s.h.engine().share.history();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].text, "משחקי זיכרון לילדים בעברית \n\n");
    EXPECT_TRUE(shared[0].picturePng.empty());
    const auto& settings = s.h.engine().settings;
    // Both stores' links go out whatever the platform of the sender, since the friend who receives
    // them may have the other kind of device.
    EXPECT_EQ(shared[0].link, "App Store:\n" + AppSettings::shareLinkAppStore(settings) + "\n\nGoogle Play:\n" +
                                  AppSettings::shareLinkPlayStore(settings));
    // Pressing the share button is what ends the first state. From here a re-activation or another
    // back key leads to a promotion, while before it a re-activation shows nothing.
    EXPECT_FALSE(s.flow().firstExit);
    EXPECT_EQ(s.alert(), nullptr);

    s.background();  // the share sheet covers the app
    s.foreground();
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "אותיפלא");
    EXPECT_EQ(s.alert()->buttons, (std::vector<std::string>{"להתראות בקרוב", "להורדה בחינם"}));
    // The value goes to 1 when the promotion appears, not when a button is pressed. It marks the
    // last state, in which the next back key closes the app.
    EXPECT_EQ(s.flow().allowclosetheapp, 1);
    s.press(1);  // take the offer: the app goes on

    // Coming back again shows no second promotion.
    s.background();
    s.foreground();
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_FALSE(s.closed());
    s.back();
    EXPECT_TRUE(s.closed());
    EXPECT_EQ(s.h.engine().exitCode(), 0);
}

TEST(ExitFlow, WithoutLeavingTheAppTheSecondBackKeyPromotesAndTheThirdCloses) {
    Started s;
    s.back();
    s.press(1);
    // No background and foreground step lies between the share and this key, so the promotion is
    // brought up by the key itself. The states run: share prompt, firstExit false, promotion with
    // allowclosetheapp at 1.
    s.back();
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "אותיפלא");
    EXPECT_EQ(s.flow().allowclosetheapp, 1);
    s.press(0);  // "להתראות בקרוב" closes at once
    EXPECT_TRUE(s.closed());
}

TEST(ExitFlow, ReactivationBeforeAnyShareShowsNothing) {
    Started s;
    s.background();
    s.foreground();
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_EQ(s.flow().allowclosetheapp, 0);
}

TEST(ExitFlow, WithoutAnAlertServiceTheBackKeyOnTheMapDoesNothing) {
    Started s;
    auto* alerts = dynamic_cast<engine::HeadlessAlerts*>(&s.h.engine().alerts);
    ASSERT_NE(alerts, nullptr);
    // Support is taken away after Started has finished, so the start-up notice was still handled
    // in the usual way and just the exit flow meets the missing service.
    alerts->setSupported(false);
    // Three keys would be enough to pass through the share prompt, the promotion and the closing
    // if the states moved on without an alert. firstExit still being true shows that the first
    // state was never left.
    for (int i = 0; i < 3; ++i) s.back();
    EXPECT_FALSE(s.closed());
    EXPECT_TRUE(s.flow().firstExit);
    EXPECT_TRUE(s.h.engine().share.history().empty());
}

// Going to the background silences the loop, the voice and the awaited sound, the last for good:
// its callback never runs, even long after coming back. The map's loop starts again on return.
TEST(ExitFlow, GoingToTheBackgroundStopsTheLoopTheVoiceAndTheCallbackSoundWithoutItsCallback) {
    Started s;
    PlayGenericSound& sound = *s.h.game().playSound;
    bool called = false;
    sound.PlaySoundNow("StartGame");
    sound.PlaySoundNowWithFuncBack("GoGetCoins", [&] { called = true; });
    s.h.frames(2);
    // channels() is copied into c, a snapshot of the moment. It is taken again after going to the
    // background, because the old copy would still name the three sounds.
    auto c = sound.channels();
    ASSERT_EQ(c.background, "backSound");
    ASSERT_EQ(c.voice, "StartGame");
    ASSERT_EQ(c.callback, "GoGetCoins");

    s.background();
    c = sound.channels();
    EXPECT_EQ(c.background, "");
    EXPECT_EQ(c.voice, "");
    EXPECT_EQ(c.callback, "");
    s.foreground();
    // Thirty seconds on the game's clock give a callback that was merely postponed the time to
    // show up.
    s.h.seconds(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(sound.channels().background, "backSound");
    EXPECT_EQ(sound.channels().voice, "") << "the cut voice does not come back";
}

TEST(ExitFlow, EachPromotionNamesItsAppAndItsOfferLaunchesThatApp) {
    // Each message is tied to the sibling its offer must launch, so a promotion with the right
    // text but another app's address fails.
    const struct {
        const char* message;
        Sibling app;
    } promos[] = {{kMemoryPromo, Sibling::Memory}, {kThinkingPromo, Sibling::Thinking}, {kToddlerPromo, Sibling::Toddler}};
    std::set<std::string> seen;
    // One run gives one promotion, so each seed starts a new game. The loop ends as soon as the
    // set holds all three messages, and the limit of thirty keeps a promotion that never comes up
    // from looping for ever.
    for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
        Started s("android", seed);
        s.back();
        s.press(1);
        s.back();
        ASSERT_NE(s.alert(), nullptr);
        const std::string message = s.alert()->message;
        const auto* promo = std::find_if(std::begin(promos), std::end(promos), [&](auto& p) { return message == p.message; });
        ASSERT_NE(promo, std::end(promos)) << message;
        seen.insert(message);
        s.press(1);
        ASSERT_FALSE(s.opened().empty());
        // On Android the offer first tries the sibling's own launch address. No time is run after
        // the press, so the newest entry is still that address and not the store page that may
        // follow.
        EXPECT_EQ(s.opened().back(), AppSettings::siblingLaunch(s.h.engine().settings, promo->app));
        EXPECT_FALSE(s.closed());
    }
    EXPECT_EQ(seen.size(), 3u) << "thirty seeds should show all three promotions";
}

TEST(SiblingLaunch, AndroidFallsBackToTheStorePage500MsLater) {
    Started s;
    const auto& settings = s.h.engine().settings;
    // Sizes are compared with this starting count rather than with fixed numbers, so the test does
    // not depend on what start-up may have opened.
    const auto before = s.opened().size();
    s.flow().launchSibling(Sibling::WordSquare);
    ASSERT_EQ(s.opened().size(), before + 1);
    EXPECT_EQ(s.opened().back(), AppSettings::siblingLaunch(settings, Sibling::WordSquare));
    EXPECT_TRUE(s.flow().trying(Sibling::WordSquare));
    // The two steps enclose the limit: at 0.45 s the list must still be one longer than before,
    // and at 0.45 + 0.1 = 0.55 s the store page must have joined it.
    s.h.seconds(0.45);
    EXPECT_EQ(s.opened().size(), before + 1) << "no store page before 500 ms";
    s.h.seconds(0.1);
    ASSERT_EQ(s.opened().size(), before + 2);
    EXPECT_EQ(s.opened().back(), AppSettings::siblingPlayStore(settings, Sibling::WordSquare));
    EXPECT_FALSE(s.flow().trying(Sibling::WordSquare));
    // The app never went to the background during the wait, so the launch is taken as failed and
    // the sibling is not marked as installed.
    EXPECT_FALSE(s.flow().installed(Sibling::WordSquare));
}

TEST(SiblingLaunch, AnInstalledSiblingTakesOverAndNeverFallsBack) {
    Started s;
    const auto& settings = s.h.engine().settings;
    s.flow().launchSibling(Sibling::Thinking);
    // At 0.2 s the fallback is still 0.3 s away, so the app goes to the background while the
    // launch is being tried. That is what marks the sibling as installed.
    s.h.seconds(0.2);
    s.background();  // the sibling started and covers this app
    // If these 120 frames counted as time, the remaining 0.3 s could run out in the background and
    // the store page would open behind the sibling.
    s.h.frames(120);  // the clock stands still meanwhile
    s.foreground();
    EXPECT_TRUE(s.flow().installed(Sibling::Thinking));
    EXPECT_FALSE(s.flow().installed(Sibling::Memory));
    s.h.seconds(1);
    // The whole list is searched, not just its end, so a store page opened at any point of the run
    // is found.
    for (const auto& u : s.opened()) EXPECT_NE(u, AppSettings::siblingPlayStore(settings, Sibling::Thinking));

    // A later launch of the same sibling trusts it is there.
    s.flow().launchSibling(Sibling::Thinking);
    s.h.seconds(1);
    // After a full second, twice the fallback delay, the launch address is still the newest entry:
    // the mark left by the first launch holds the store page back.
    EXPECT_EQ(s.opened().back(), AppSettings::siblingLaunch(settings, Sibling::Thinking));
    // Another sibling still falls back.
    s.flow().launchSibling(Sibling::Toddler);
    s.h.seconds(0.6);
    EXPECT_EQ(s.opened().back(), AppSettings::siblingPlayStore(settings, Sibling::Toddler));
}

TEST(SiblingLaunch, IosOpensTheAppStorePageAtOnce) {
    Started s("ios");
    const auto& settings = s.h.engine().settings;
    for (int i = 0; i < kSiblingCount; ++i) {
        const auto before = s.opened().size();
        // The cast relies on the siblings being numbered from 0 to kSiblingCount - 1 without gaps.
        // A new sibling is then covered here without a change to the loop.
        s.flow().launchSibling(Sibling(i));
        ASSERT_EQ(s.opened().size(), before + 1);
        EXPECT_EQ(s.opened().back(), AppSettings::siblingAppStore(settings, Sibling(i)));
        s.h.seconds(0.6);
        EXPECT_EQ(s.opened().size(), before + 1) << "no fallback on iOS";
    }
}

// --- version check ------------------------------------------------------------------------------

// Points the check at `url`, starts it and runs frames (and real time, for the worker) until the
// answer has been taken in.
bool checkVersionAt(Started& s, const std::string& url, double maxSeconds = 10) {
    // The address is set for Android alone, so the helper suits games started on that platform.
    // The earlier check must have been answered, or its late answer would end the wait below too
    // soon.
    s.h.engine().settings.set(AppSettings::kVersionUrlAndroid, url);
    const int before = s.flow().versionAnswers;
    s.flow().startVersionCheck();
    const auto start = std::chrono::steady_clock::now();
    while (s.flow().versionAnswers == before) {
        // The limit is measured in real time because the server and the worker use real time. The
        // game's clock moves with the frames and says nothing about how long the network took.
        if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return false;
        s.h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more frame after the count has changed gives the offer the chance to come up before the
    // caller looks for an alert.
    s.h.frames(1);
    return true;
}

TEST(VersionCheck, TheAnswerDecidesTheUpgradeOffer) {
    // 204,800 spaces follow a complete, newer version, so that reply is refused for its size
    // alone. The nested reply has 32,000 + 7 + 32,000 = 64,007 characters and is refused for its
    // depth instead.
    const std::string big(200 * 1024, ' ');
    struct Case {
        const char* what;
        std::string reply;
        bool offer;
    } cases[] = {
        {"newer", LoopbackServer::ok("\"1.0.6\""), true},
        {"same", LoopbackServer::ok("\"1.0.5\""), false},
        {"older by text", LoopbackServer::ok("\"1.0.10\""), false},
        {"a JSON number", LoopbackServer::ok("2"), true},
        {"a beginning of ours", LoopbackServer::ok("\"1.0\""), false},
        {"not JSON", LoopbackServer::ok("1.0.6", "text/plain"), false},
        {"an error page with a newer version", "HTTP/1.1 500 Oops\r\nContent-Length: 7\r\nConnection: close\r\n\r\n\"9.9.9\"", false},
        {"far over the cap", LoopbackServer::ok("\"9.9.9\"" + big), false},
        // Under the cap but nested past any document we read: crashed every start while served.
        {"32,000 levels deep", LoopbackServer::ok(std::string(32000, '[') + "\"9.9.9\"" + std::string(32000, ']')), false},
    };
    // Versions are compared as text, character by character. "1.0.6" beats "1.0.5" at the last
    // digit, but "1.0.10" loses because '1' sorts before '5'. "1.0" is a beginning of ours and
    // sorts lower, and the number 2 read as text beats the leading '1'.
    for (const auto& c : cases) {
        Started s;
        ASSERT_EQ(s.h.engine().appVersion(), "1.0.5");
        LoopbackServer server(c.reply);
        ASSERT_TRUE(checkVersionAt(s, server.url())) << c.what;
        ASSERT_EQ(server.requests().size(), 1u) << c.what;
        // The line breaks on both sides make sure that a whole header line is matched, not a part
        // of a longer one.
        EXPECT_NE(server.requests()[0].find("\r\nContent-Type: application/json\r\n"), std::string::npos);
        if (c.offer) {
            ASSERT_NE(s.alert(), nullptr) << c.what;
            EXPECT_EQ(s.alert()->title, "גרסה חדשה!");
            EXPECT_EQ(s.alert()->message, "קיימת גרסה חדשה, מוזמנים להוריד כעת");
            EXPECT_EQ(s.alert()->buttons, (std::vector<std::string>{"לא, תודה", "הורד"}));
        } else {
            // Three of these replies do contain 9.9.9, so the error status, the size and the depth
            // must each rule the reply out before its version is compared.
            EXPECT_EQ(s.alert(), nullptr) << c.what;
        }
        EXPECT_FALSE(s.closed()) << c.what;
    }
}

TEST(VersionCheck, NoThanksKeepsTheAppRunningAndDownloadOpensTheStoreAndCloses) {
    for (int button : {0, 1}) {
        Started s;
        LoopbackServer server(LoopbackServer::ok("\"1.0.6\""));
        ASSERT_TRUE(checkVersionAt(s, server.url()));
        ASSERT_NE(s.alert(), nullptr);
        const auto opened = s.opened().size();
        s.press(button);
        // The extra frames let a wrongly delayed closing or store page show up in the round where
        // the offer is declined.
        s.h.frames(10);
        if (button == 0) {
            EXPECT_FALSE(s.closed());
            EXPECT_EQ(s.opened().size(), opened);
            EXPECT_FALSE(s.h.game().playSound->channels().background.empty());
        } else {
            EXPECT_TRUE(s.closed());
            EXPECT_EQ(s.h.engine().exitCode(), 0);
            ASSERT_EQ(s.opened().size(), opened + 1);
            EXPECT_EQ(s.opened().back(), AppSettings::storePage(s.h.engine().settings, false));
            EXPECT_TRUE(s.h.game().playSound->channels().background.empty());
        }
    }
}

// The upgrade offer may come up over the share prompt (a slow answer after the back key): each
// alert's buttons keep their own actions, whichever alert was shown last.
TEST(VersionCheck, AnUpgradeOfferOverTheSharePromptLeavesThePromptsButtonsTheirOwn) {
    Started s;
    // The share prompt is opened first, so the upgrade offer lands on top of it. Declining the
    // offer uncovers the prompt again, with its buttons still to be pressed.
    s.back();
    ASSERT_NE(s.alert(), nullptr);
    ASSERT_EQ(s.alert()->title, "ואהבת לרעך כמוך");
    LoopbackServer server(LoopbackServer::ok("\"1.0.6\""));
    ASSERT_TRUE(checkVersionAt(s, server.url()));
    ASSERT_NE(s.alert(), nullptr);
    ASSERT_EQ(s.alert()->title, "גרסה חדשה!");
    s.press(0);  // "לא, תודה"
    ASSERT_NE(s.alert(), nullptr);
    ASSERT_EQ(s.alert()->title, "ואהבת לרעך כמוך");
    const auto opened = s.opened().size();
    // Button 1 means sharing on this alert and downloading on the one just closed. Actions kept in
    // one common place would open the store and close the app here.
    s.press(1);  // "שתף"
    s.h.frames(5);
    EXPECT_FALSE(s.closed()) << "sharing must not run the upgrade's download";
    EXPECT_EQ(s.opened().size(), opened) << "no store page";
    EXPECT_EQ(s.h.engine().share.history().size(), 1u);
    EXPECT_FALSE(s.flow().firstExit);

    // The other way round: the upgrade's own download still works when pressed last.
    Started t;
    t.back();
    LoopbackServer again(LoopbackServer::ok("\"1.0.6\""));
    ASSERT_TRUE(checkVersionAt(t, again.url()));
    ASSERT_EQ(t.alert()->title, "גרסה חדשה!");
    t.press(1);  // "הורד"
    EXPECT_TRUE(t.closed());
    EXPECT_EQ(t.opened().back(), AppSettings::storePage(t.h.engine().settings, false));
}

TEST(VersionCheck, ARefusedConnectionChangesNothing) {
    Started s;
    // A refused connection must still be counted as an answer, or this wait would run into its
    // limit. What tells it apart from a real answer is that publishedVersion stays empty.
    ASSERT_TRUE(checkVersionAt(s, "http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/v.json"));
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_FALSE(s.closed());
    EXPECT_EQ(s.flow().publishedVersion, "");
}

TEST(VersionCheck, OffByDefaultOnTheDesktopAndTheBuiltInAddressesAreNeverLookedUpHeadless) {
    {
        HeadlessGame h;  // the built-in settings: a desktop has no store to upgrade from
        ASSERT_TRUE(h.until([&] { return h.game().home != nullptr; }));
        h.frames(30);
        EXPECT_EQ(h.game().exitFlow->versionAnswers, 0) << "the version document was asked for";
    }
    char tmpl[] = "/tmp/otipele-versioncheck-XXXXXX";
    const int fd = mkstemp(tmpl);
    const std::string on = R"({"versionCheck": "on"})";
    (void)!write(fd, on.data(), on.size());
    close(fd);
    HeadlessGame h("", "android", 7, tmpl);  // on, with the published version documents on the internet
    const auto start = std::chrono::steady_clock::now();
    // Polling begins with the first frame, before the game has created its exit flow, hence the
    // check for null.
    while (h.game().exitFlow == nullptr || h.game().exitFlow->versionAnswers == 0) {
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the check waited on the network";
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(h.game().exitFlow->publishedVersion, "");
    std::remove(tmpl);
}

TEST(VersionCheck, AServerThatNeverAnswersIsGivenUpWhileTheAppRuns) {
    Started s;
    s.h.platform().setHttpLimits({.connectTimeoutMs = 200, .totalTimeoutMs = 500});
    LoopbackServer server("", LoopbackServer::Mode::Silent);
    // Frames move this clock, so its advance during the wait shows that the loop kept turning. A
    // check that blocked its caller until the timeout would leave it almost still.
    const double clockBefore = s.h.engine().clock.now();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(checkVersionAt(s, server.url(), 8)) << "the check must give up within its timeout";
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(waited, 3.0);
    EXPECT_GT(s.h.engine().clock.now() - clockBefore, 0.1) << "frames kept running while the check waited";
    EXPECT_EQ(s.alert(), nullptr);
    EXPECT_FALSE(s.closed());
    // The map still answers: the back key brings the share prompt.
    s.back();
    ASSERT_NE(s.alert(), nullptr);
    EXPECT_EQ(s.alert()->title, "ואהבת לרעך כמוך");
}

TEST(VersionCheck, EndingTheRunWithTheRequestOpenIsPromptAndClean) {
    LoopbackServer server("", LoopbackServer::Mode::Silent);
    // Held by pointer so that the game can be ended at a chosen moment. The server is declared
    // first and outlives it, which keeps the connection open from the other side.
    auto s = std::make_unique<Started>();
    s->h.engine().settings.set(AppSettings::kVersionUrlAndroid, server.url());
    s->flow().startVersionCheck();
    const auto start = std::chrono::steady_clock::now();
    // No frames are run here: the worker sends the request by itself. Waiting until the server has
    // it makes sure that the game is ended with a request really under way.
    while (server.requests().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.requests().size(), 1u);
    // The game, the platform and its HTTP worker end with the request still open: the worker is
    // stopped and joined, not left to post into a queue that is gone.
    const auto end = std::chrono::steady_clock::now();
    s.reset();
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - end).count(), 2.5);
}

}  // namespace
