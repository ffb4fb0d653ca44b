// A map change killed at every point between its writes: the disk is frozen after the first k
// writes (the store's commit seam refuses the rest, as a killed process would never make them),
// and a fresh start on what is left must stand on the old place or the new one, never a third.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Objects/LevelTable.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "ProgressionWorld.h"
#include "states/Map.h"

using namespace progression_test;

namespace {

using Place = std::pair<int, int>;  // map, bubble index

Stored before(int map) {
    const int last = int(LevelTable::rows(map).size()) - 1;
    return {{"mapNumber", engine::Value(map)},
            {"levelNow", engine::Value(last - 1)},
            {"totallevel", engine::Value(MapProgress::totalBefore(map))},
            {"numberOfCoins", engine::Value(500)}};
}

// Pays the last bubble of `map` and runs until the next map is laid out and its presents paid,
// with only the first `allowed` writes reaching the disk (-1: all). The keys of every write asked
// for, in order.
std::vector<std::string> changeMap(const std::string& dir, int map, int allowed) {
    ProgressionWorld w(before(map), dir);
    std::vector<std::string> keys;
    w.game().rt->store().setCommitHook([&](const std::string& key) {
        keys.push_back(key);
        return allowed < 0 || int(keys.size()) <= allowed;
    });
    Map& m = w.map();
    const int last = int(LevelTable::rows(map).size()) - 1;
    const int price = LevelTable::rows(map)[last - 1].numOfCoinsTofinishLevel;
    const int units = price - m.progress.mapCurrentStep->numberOfCoinsNow;
    for (int i = 0; i < units; ++i) m.fillTheBubble();
    EXPECT_TRUE(w.until([&] { return m.moveMaps; }, 120)) << "the change never started";
    EXPECT_TRUE(w.until([&] { return !m.moveMaps; }, 600)) << "the new map never arrived";
    w.seconds(5);  // the last bubble's present, coin by coin
    EXPECT_EQ(m.progress.mapNumber, map + 1);
    w.game().rt->store().setCommitHook(nullptr);
    return keys;
}

Place successor(Place p) {
    const int last = int(LevelTable::rows(p.first).size()) - 1;
    return p.second + 1 < last ? Place{p.first, p.second + 1} : Place{p.first + 1, 0};
}

// The place a fresh start stands on, and where the next start stands once this one has walked a
// bubble on: a start after an interrupted change must leave no stored pair that a later write
// of "levelNow" alone turns into a third place.
std::pair<Place, Place> restoredAndWalked(const std::string& dir) {
    Place first, walked;
    {
        ProgressionWorld w({}, dir);
        Map& m = w.map();
        first = {m.progress.mapNumber, m.levelNow};
        const auto& count = *m.progress.mapCurrentStep;
        const int units = count.numberOfCoinsTOOverLevel - count.numberOfCoinsNow;
        for (int i = 0; i < units; ++i) m.fillTheBubble();
        w.seconds(0.5);
        EXPECT_TRUE(w.until([&] { return !m.moveMaps; }, 600));
        w.frames(2);
    }
    ProgressionWorld again({}, dir);
    walked = {again.map().progress.mapNumber, again.map().levelNow};
    return {first, walked};
}

std::string fresh() {
    char tmpl[] = "/tmp/otipele-mapkill-XXXXXX";
    return mkdtemp(tmpl);
}

}  // namespace

TEST(MapChangeKill, EveryKillPointRestoresTheOldPlaceOrTheNew) {
    for (int map : {1, 6, 12}) {
        SCOPED_TRACE("map " + std::to_string(map));
        const int last = int(LevelTable::rows(map).size()) - 1;
        const Place oldPlace{map, last - 1}, newPlace{map + 1, 0};

        std::string dir = fresh();
        const auto keys = changeMap(dir, map, -1);
        fs::remove_all(dir);
        // The change writes both keys, "levelNow" more than once.
        ASSERT_GE(std::count(keys.begin(), keys.end(), "levelNow"), 2);
        ASSERT_GE(std::count(keys.begin(), keys.end(), "mapNumber"), 1);

        int sawOld = 0, sawNew = 0, between = 0;
        for (int k = 0; k <= int(keys.size()); ++k) {
            SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
            dir = fresh();
            changeMap(dir, map, k);
            // Killed between the first and the last write of the place itself.
            const auto levelWritten = std::count(keys.begin(), keys.begin() + k, "levelNow");
            if (levelWritten >= 1 && std::find(keys.begin() + k, keys.end(), "levelNow") != keys.end()) ++between;
            const auto [got, walked] = restoredAndWalked(dir);
            fs::remove_all(dir);
            EXPECT_TRUE(got == oldPlace || got == newPlace)
                << "restored to map " << got.first << " bubble " << got.second;
            EXPECT_EQ(walked, successor(got)) << "one bubble on, restored to map " << walked.first << " bubble "
                                              << walked.second;
            sawOld += got == oldPlace;
            sawNew += got == newPlace;
        }
        EXPECT_GE(sawOld, 1);
        EXPECT_GE(sawNew, 1);
        EXPECT_GE(between, 2) << "kill points inside the change";
    }
}
