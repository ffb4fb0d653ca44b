// Crash test driver for mixed play. `crash DIR ROUNDS SEED DELAY_US` forks a whole headless game
// that plays at random (find-the-letter levels whose coins go into the map, stickers bought and
// dragged in the sticker room, coins paid into a locked character, a visit to the greeting card)
// and kills it with SIGKILL at a random moment, ROUNDS times, with every fsync slowed by DELAY_US
// through the slow_fsync shim. After each action the game reports what is on disk once its
// writes are done; after each kill, what a fresh start finds must be no less: no place behind, no
// sticker paid for and missing, no coin taken for nothing (the coins plus the price of every
// sticker in the room plus the coins paid into characters never go down).
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "MainP/Game.h"
#include "Objects/BuyStamps.h"
#include "Objects/BuyStampsBubble.h"
#include "Objects/ChooseCharacter.h"
#include "Objects/MapProgress.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/StoredKeys.h"
#include "Objects/closeCharacter.h"
#include "engine/RecordStore.h"
#include "states/Map.h"
#include "states/Menu.h"
#include "states/Stamps.h"
#include "states/StampsRules.h"
#include "support/HeadlessGame.h"

namespace {

// What the disk holds, as the checks count it.
struct Held {
    long worth = 0;  // coins + the price of each sticker in the room + coins paid into characters
    int stickers = 0;
    int place = 0;   // map * 1000 + bubble, as a fresh start restores them
};

int priceOf(const std::string& sticker) {
    switch (sticker[0]) {
        case 'c': return StampsRules::cheapPrice;
        case 'b': return StampsRules::midPrice;
        default: return StampsRules::highPrice;
    }
}

Held held(const std::string& dir) {
    engine::RecordStore store(dir);
    SaveRetriveLocalStorage rt(store);
    Held h;
    const int coins = rt.readObject("numberOfCoins");
    h.worth = coins == -1 ? 35 : coins;
    for (const auto& s : StampsRules::fromStored(rt.readObjectArray(Stamps::kStorageKey))) {
        h.worth += priceOf(s.textureStamp);
        ++h.stickers;
    }
    for (const auto& n : rt.readObjectArray(storedkeys::kCharacterCoins)) h.worth += n.asInt(0);
    MapProgress p;
    p.restore(rt.readObject("mapNumber"), rt.readObject("levelNow"), rt.readObject("totallevel"));
    h.place = p.mapNumber * 1000 + p.levelNow;
    return h;
}

// Written by the game, read by the driver once the game is dead: two copies and the index of the
// whole one, so a kill in the middle of a report leaves the one before it.
struct Shared {
    Held copies[2];
    std::atomic<int> current{0};
    std::atomic<int> started{0};
    std::atomic<int> inPurchase{0};
    std::atomic<long> purchases{0};
};

void report(Shared& s, const Held& h) {
    const int next = 1 - s.current.load();
    s.copies[next] = h;
    s.current.store(next);
}

// Child: plays on DIR until killed.
[[noreturn]] void player(const std::string& dir, Shared& shared, unsigned seed, const std::string& delayUs) {
    ::setenv("OTIPELE_FSYNC_DELAY_US", delayUs.c_str(), 1);
    HeadlessGame h(dir, "android", seed);
    if (!h.startedOnTheMap()) _exit(5);
    Game& g = h.game();
    std::mt19937 rng(seed);
    auto settled = [&] {
        g.rt->store().flush();
        report(shared, held(dir));
    };
    settled();
    shared.started.store(1);
    for (;;) {
        const int action = int(rng() % 10);
        if (action < 4) {
            // Stickers: buy what the coins reach, then drag two about.
            g.moveToStampsScreen();
            auto room = [&] { return g.whichScreenMI == Game::STAMPS ? static_cast<Stamps*>(g.current_state) : nullptr; };
            if (!h.until([&] { return room() && room()->plusButton(); }, 600)) _exit(6);
            h.tap(*room()->plusButton());
            if (!h.until([&] { return room()->buyS && room()->buyS->bubbles().size() == 3; }, 600)) _exit(7);
            const auto& bubbles = room()->buyS->bubbles();
            auto* offer = bubbles[rng() % bubbles.size()];
            if (offer->price <= g.ledger.numberOfCoins()) {
                shared.inPurchase.store(1);
                h.tap(*offer->bubble());
                settled();
                shared.inPurchase.store(0);
                shared.purchases.fetch_add(1);
            }
            room()->closeInnerWindow();
            for (int d = 0; d < 2 && !room()->stampsInTheRoom.empty(); ++d) {
                auto* s = room()->stampsInTheRoom[rng() % room()->stampsInTheRoom.size()];
                const auto b = s->stageBounds();
                const engine::Point from{b.x + b.w / 2, b.y + b.h / 2};
                const engine::Point to{float(rng() % unsigned(g.stageW)), float(rng() % unsigned(g.stageH))};
                h.engine().stage.touch(1, engine::TouchPhase::Began, from);
                h.frames(1);
                h.engine().stage.touch(1, engine::TouchPhase::Moved, to);
                h.frames(2);
                h.engine().stage.touch(1, engine::TouchPhase::Ended, to);
                h.frames(1);
            }
            g.changeState(Game::MAP);
            h.frames(2);
        } else if (action < 7) {
            // A find-the-letter level: its coins land, the overlay counts them, home to the menu,
            // and closing the menu turns them into map progress.
            g.changeState(Game::MENU_STATE);
            h.frames(2);
            g.changeState(Game::SALAT);
            if (!h.until([&] { return g.current_state != nullptr; }, 600)) _exit(8);
            h.frames(int(rng() % 60));
            for (int c = 0; c < 30; ++c) g.ledger.earn(1);
            g.ledger.countWinnings();
            g.ledger.earnAndSave(3);  // the present
            g.changeState(Game::MENU_STATE);
            h.frames(2);
            g.Menu_state->minimize();
            h.seconds(1);
            if (!h.until([&] { return !g.map_state->moveMaps; }, 900)) _exit(9);
        } else if (action < 9) {
            // Coins paid into a locked character.
            g.map_state->chooseCharacter();
            h.frames(1);
            auto& chooser = *g.map_state->chooseC;
            closeCharacter* card = nullptr;
            for (auto* c : chooser.closeCards)
                if (c && c->visible) card = c;
            for (int t = 0; card && t < int(rng() % 6); ++t) {
                g.map_state->moveCoinToGetCharacter(*card);
                h.frames(3);
            }
            h.seconds(0.5);
            g.map_state->closeChooser();
        } else {
            // The greeting card, and back.
            g.changeState(Game::GREETINGCARD);
            h.frames(30 + int(rng() % 60));
            g.changeState(Game::MAP);
            h.frames(2);
        }
        settled();
    }
}

// Plenty of coins, and a room that does not grow without end.
void topUp(const std::string& dir) {
    engine::RecordStore store(dir);
    SaveRetriveLocalStorage rt(store);
    rt.writeObject(1, "volumeFirstTime");
    if (rt.readObject("numberOfCoins") < 400) rt.writeObject(4000, "numberOfCoins");
    if (rt.readObjectArray(Stamps::kStorageKey).size() > 150) rt.writeObjectArray({}, Stamps::kStorageKey);
    const auto paid = rt.readObjectArray(storedkeys::kCharacterCoins);
    bool full = paid.size() == 4;
    for (const auto& n : paid) full = full && n.asInt(0) >= 400;
    if (full) {
        rt.writeObjectArray({}, storedkeys::kCharacterCoins);
        rt.writeObjectArray({}, "whichCloseGotOpend");
    }
    MapProgress p;
    p.restore(rt.readObject("mapNumber"), rt.readObject("levelNow"), rt.readObject("totallevel"));
    if (p.finished()) {
        rt.writeObject(1, "mapNumber");
        rt.writeObject(0, "levelNow");
        rt.writeObject(0, "totallevel");
    }
}

int crash(const std::string& dir, long rounds, unsigned seed, const std::string& delayUs) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> killUs(0, 4000000);
    auto* shared = static_cast<Shared*>(
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (shared == MAP_FAILED) return 2;
    long purchasesHit = 0, stickersLost = 0, coinsLost = 0, placesBehind = 0, stoppedEarly = 0, purchases = 0;
    for (long round = 0; round < rounds; ++round) {
        topUp(dir);
        new (shared) Shared();
        report(*shared, held(dir));
        const pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) player(dir, *shared, unsigned(rng()), delayUs);
        // From the moment the game stands on the map.
        while (!shared->started.load()) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            ::usleep(2000);
        }
        ::usleep(useconds_t(killUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) ++stoppedEarly;
        const bool hit = shared->inPurchase.load() != 0;
        purchasesHit += hit;
        purchases += shared->purchases.load();

        const Held last = shared->copies[shared->current.load()];
        const Held got = held(dir);
        // A sticker lost: killed in a purchase, and the price gone without the sticker (or a
        // sticker stored before gone).
        const bool lostCoins = got.worth < last.worth, behind = got.place < last.place;
        const bool lostSticker = got.stickers < last.stickers || (hit && lostCoins);
        stickersLost += lostSticker;
        coinsLost += lostCoins;
        placesBehind += behind;
        if ((lostSticker || lostCoins || behind) && stickersLost + coinsLost + placesBehind <= 5)
            std::fprintf(stderr, "round %ld: reported %d stickers, worth %ld, place %d; found %d, %ld, %d\n", round,
                         last.stickers, last.worth, last.place, got.stickers, got.worth, got.place);
    }
    std::printf("{\"kills\":%ld,\"purchases\":%ld,\"purchasesHit\":%ld,\"stickersLost\":%ld,\"coinsTakenForNothing\":%ld,"
                "\"placesBehind\":%ld,\"stoppedBeforeTheKill\":%ld}\n",
                rounds, purchases, purchasesHit, stickersLost, coinsLost, placesBehind, stoppedEarly);
    return stickersLost + coinsLost + placesBehind == 0 && stoppedEarly == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 || std::strcmp(argv[1], "crash") != 0) {
        std::fprintf(stderr, "usage: mixed_player crash DIR ROUNDS SEED FSYNC_DELAY_US\n");
        return 2;
    }
    return crash(argv[2], std::atol(argv[3]), unsigned(std::atol(argv[4])), argv[5]);
}
