// Coins that landed in a game and were not yet written are on disk whenever the app may end
// without another word: going to the background (a phone kills a backgrounded app unannounced),
// the upgrade offer's download, the exit flow's close, the window closing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "MainP/AppSettings.h"
#include "MainP/ExitFlow.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/RecordStore.h"
#include "support/HeadlessGame.h"
#include "support/LoopbackServer.h"

namespace {

constexpr int kEarned = 86;  // a level's worth, as the fault lost

int storedCoins(const std::string& dir) {
    auto v = engine::RecordStore(dir).read("numberOfCoins");
    return v ? int(v->asInt(-1)) : -1;
}

// Started on the map, in a game's place: coins landed on a badge, not written.
void earnInAGame(HeadlessGame& h) {
    ASSERT_TRUE(h.startedOnTheMap());
    h.game().ledger.startCounting();
    h.game().ledger.earn(kEarned);
    ASSERT_EQ(storedCoins(h.dataDir()), h.game().ledger.numberOfCoins() - kEarned) << "not written yet";
}

// Serves a newer version and runs frames (and real time, for the worker) until its offer is up.
bool offerUpgrade(HeadlessGame& h, LoopbackServer& server) {
    h.engine().settings.set(AppSettings::kVersionCheck, "on");
    h.engine().settings.set(AppSettings::kVersionUrlAndroid, server.url());
    const int before = h.game().exitFlow->versionAnswers;
    h.game().exitFlow->startVersionCheck();
    const auto start = std::chrono::steady_clock::now();
    while (h.game().exitFlow->versionAnswers == before) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) return false;
        h.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    h.frames(1);
    return h.engine().alerts.top() != nullptr;
}

}  // namespace

TEST(CoinsKept, TheBalanceIsWrittenBeforeEveryWayTheAppMayEnd) {
    struct Case {
        const char* what;
        std::function<void(HeadlessGame&)> end;
        bool quits;
    } cases[] = {
        {"going to the background", [](HeadlessGame& h) { h.platform().setActive(false); }, false},
        {"the upgrade offer's download",
         [](HeadlessGame& h) {
             LoopbackServer server(LoopbackServer::ok("\"9.9.9\""));
             ASSERT_TRUE(offerUpgrade(h, server));
             ASSERT_EQ(h.engine().alerts.top()->buttons.at(1), "הורד");
             h.engine().alerts.press(1);
             h.frames(1);
             ASSERT_TRUE(h.engine().answerGate(true));  // the grown-ups' question before the store
             h.frames(1);
         },
         true},
        {"the exit flow's close",
         [](HeadlessGame& h) {
             h.platform().backKey();
             h.frames(1);
             ASSERT_NE(h.engine().alerts.top(), nullptr);
             h.engine().alerts.press(0);
             h.frames(1);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame h;
        earnInAGame(h);
        const int balance = h.game().ledger.numberOfCoins();
        c.end(h);
        EXPECT_EQ(h.engine().quitting(), c.quits);
        // Killed here, the next start reads this.
        EXPECT_EQ(storedCoins(h.dataDir()), balance);
    }
}

TEST(CoinsKept, TheWindowClosingWritesTheBalance) {
    int balance = 0;
    HeadlessGame keep;  // owns the folder beyond the game that closes
    {
        HeadlessGame h(keep.dataDir());
        earnInAGame(h);
        balance = h.game().ledger.numberOfCoins();
    }
    EXPECT_EQ(storedCoins(keep.dataDir()), balance);
}
