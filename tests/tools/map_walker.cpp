// Crash test driver for the map's progress. `crash DIR ROUNDS SEED DELAY_US` forks a whole
// headless game that walks the map (paying each bubble's price as the menu would) and kills it
// with SIGKILL at a random moment, ROUNDS times; most rounds start one bubble before a map's end,
// so that the kills land in map changes. The game's fsync is slowed by DELAY_US through the
// slow_fsync shim (LD_PRELOAD). After every kill the stored place must restore to the last place
// the game reported or the one after it: never an older one, never a third.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "MainP/Game.h"
#include "Objects/LevelTable.h"
#include "Objects/MapProgress.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/RecordStore.h"
#include "states/Map.h"
#include "support/HeadlessGame.h"

namespace {

struct Place {
    int map = 1, level = 0;
    bool operator==(const Place& o) const { return map == o.map && level == o.level; }
};

int lastIndex(int map) { return int(LevelTable::rows(map).size()) - 1; }

Place successor(Place p) {
    if (p.map == MapProgress::kLastMap && p.level == MapProgress::kLastLevelOnLastMap) return p;
    if (p.level + 1 < lastIndex(p.map)) return {p.map, p.level + 1};
    return {p.map + 1, 0};
}

struct Stored {
    int map, level;
};

Stored rawPlace(const std::string& dir) {
    engine::RecordStore store(dir);
    SaveRetriveLocalStorage rt(store);
    return {rt.readObject("mapNumber"), rt.readObject("levelNow")};
}

Place restoredPlace(const std::string& dir) {
    engine::RecordStore store(dir);
    SaveRetriveLocalStorage rt(store);
    MapProgress p;
    p.restore(rt.readObject("mapNumber"), rt.readObject("levelNow"), rt.readObject("totallevel"));
    return {p.mapNumber, p.levelNow};
}

void putAt(const std::string& dir, int map) {
    engine::RecordStore store(dir);
    SaveRetriveLocalStorage rt(store);
    rt.writeObject(1, "volumeFirstTime");
    rt.writeObject(5000, "numberOfCoins");
    rt.writeObject(map, "mapNumber");
    rt.writeObject(lastIndex(map) - 1, "levelNow");
    rt.writeObject(MapProgress::totalBefore(map), "totallevel");
}

void send(int fd, Place p) {
    int msg[2] = {p.map, p.level};
    if (::write(fd, msg, sizeof msg) != sizeof msg) _exit(4);
}

// Child: the game on DIR, reporting its place once it stands on the map and after every advance.
[[noreturn]] void walker(const std::string& dir, int report, const std::string& delayUs) {
    ::setenv("OTIPELE_FSYNC_DELAY_US", delayUs.c_str(), 1);
    HeadlessGame h(dir);
    if (!h.until([&] { return h.game().map_state && h.game().map_state->sumCoinText; }, 3000)) _exit(5);
    if (h.engine().alerts.top()) h.engine().alerts.press(0);
    Map& m = *h.game().map_state;
    Place now{m.progress.mapNumber, m.levelNow};
    send(report, now);
    for (;;) {
        if (m.progress.finished()) _exit(0);
        if (!h.until([&] { return !m.moveMaps && m.progress.mapCurrentStep; }, 2000)) _exit(6);
        const auto& count = *m.progress.mapCurrentStep;
        const int units = count.numberOfCoinsTOOverLevel - count.numberOfCoinsNow;
        for (int i = 0; i < units; ++i) m.fillTheBubble();
        const Place from = now;
        if (!h.until([&] { return Place{m.progress.mapNumber, m.levelNow} != from; }, 600)) _exit(7);
        now = {m.progress.mapNumber, m.levelNow};
        send(report, now);
    }
}

int crash(const std::string& dir, long rounds, unsigned seed, const std::string& delayUs) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> mapDist(1, MapProgress::kLastMap - 1);
    // From the first report to a few writes past the change's last one.
    std::uniform_int_distribution<int> killUs(0, 20 * std::atoi(delayUs.c_str()) + 20000);
    putAt(dir, mapDist(rng));
    long readOld = 0, readNew = 0, changesHit = 0, lost = 0, stoppedEarly = 0;
    for (long round = 0; round < rounds; ++round) {
        // Most rounds start one bubble before a map's end; the rest go on from where the last
        // kill left the child, which tests the plain advances too.
        const Place at = restoredPlace(dir);
        const bool finished = at.map == MapProgress::kLastMap && at.level == MapProgress::kLastLevelOnLastMap;
        if (finished || (at.level != lastIndex(at.map) - 1 && rng() % 4 != 0)) putAt(dir, mapDist(rng));
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(fds[0]);
            walker(dir, fds[1], delayUs);
        }
        ::close(fds[1]);
        int msg[2];
        Place last = restoredPlace(dir);
        if (::read(fds[0], msg, sizeof msg) == sizeof msg) last = {msg[0], msg[1]};
        ::usleep(useconds_t(killUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) ++stoppedEarly;
        while (::read(fds[0], msg, sizeof msg) == sizeof msg) last = {msg[0], msg[1]};
        ::close(fds[0]);

        const Stored raw = rawPlace(dir);
        if (MapProgress::movingTarget(raw.level)) ++changesHit;
        const Place got = restoredPlace(dir);
        if (got == last) {
            ++readOld;
        } else if (got == successor(last)) {
            ++readNew;
        } else {
            ++lost;
            if (lost <= 5)
                std::fprintf(stderr, "round %ld: the game was at map %d bubble %d; stored (%d, %d) restores to map %d bubble %d\n",
                             round, last.map, last.level, raw.map, raw.level, got.map, got.level);
        }
    }
    std::printf("{\"kills\":%ld,\"mapChangesHit\":%ld,\"readOld\":%ld,\"readNew\":%ld,\"placesLost\":%ld,"
                "\"stoppedBeforeTheKill\":%ld}\n",
                rounds, changesHit, readOld, readNew, lost, stoppedEarly);
    return lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 || std::strcmp(argv[1], "crash") != 0) {
        std::fprintf(stderr, "usage: map_walker crash DIR ROUNDS SEED FSYNC_DELAY_US\n");
        return 2;
    }
    return crash(argv[2], std::atol(argv[3]), unsigned(std::atol(argv[4])), argv[5]);
}
