// The sticker room with 2,000 stored stickers, headless: how long entering it takes (the whole
// entry with its pictures decoded, and the part the stickers add over an empty room), and a frame
// of a drag against a frame of the map in the same run. A frame is measured as the game's own
// work (rules, scene walk and draw list, as every frame on a device), and with its pixels drawn by
// SDL's software renderer (a stand-in for the GPU, far slower at filling pixels): once redrawing
// the whole picture every frame, as a moving map frame does, and once as the renderer really
// draws, only the rectangles that changed. Last, a release: its time on the main thread (the room
// is written on the store's own thread) against the same write made on the main thread; run it with
// tests' slow_fsync shim (LD_PRELOAD, OTIPELE_FSYNC_DELAY_US) for a phone's flush. Prints medians
// and ratios; there is no pass or fail.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BenchFrames.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "engine/RecordStore.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "states/Stamps.h"
#include "states/StampsRules.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Frames;
using bench::Redraw;
using bench::median;
using bench::ms;
using bench::timeFrame;

constexpr int kStickers = 2000;
constexpr int kRounds = 120;

std::string makeData(int stickers) {
    char tmpl[] = "/tmp/otipele-bench-stamps-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    engine::RecordStore store(dir);
    store.write("volumeFirstTime", engine::Value(1));
    engine::Random random(17);
    std::vector<StampsOneStamp> room;
    const char tiers[] = {'c', 'b', 'a'};
    for (int i = 0; i < stickers; ++i)
        room.push_back({std::string(1, tiers[random.below(3)]) + std::to_string(1 + random.below(17)),
                        random.below(1200), random.below(650)});
    if (stickers > 0) store.write(Stamps::kStorageKey, engine::Value(StampsRules::toStored(room)));
    return dir;
}

Stamps* roomOf(HeadlessGame& h) {
    return h.game().whichScreenMI == Game::STAMPS ? static_cast<Stamps*>(h.game().current_state) : nullptr;
}

// Milliseconds from the sticker button to the room built, run frame by frame.
double enterRoom(HeadlessGame& h) {
    const auto t0 = Clock::now();
    h.game().moveToStampsScreen();
    h.until([&] { return roomOf(h) && roomOf(h)->plusButton(); }, 600);
    return ms(Clock::now() - t0);
}

}  // namespace

int main() {
    bench::useBuildAssets();
    const std::string full = makeData(kStickers), empty = makeData(0);
    {
        // The empty room first, for the part the stickers add (pictures decoded the same way).
        HeadlessGame e(empty);
        e.until([&] { return e.game().home != nullptr; });
        e.frames(2);
        std::vector<double> emptyEntries;
        for (int i = 0; i < 5; ++i) {
            emptyEntries.push_back(enterRoom(e));
            e.game().changeState(Game::MAP);
            e.frames(2);
        }

        HeadlessGame h(full);
        h.startedOnTheMap();
        auto& renderer = bench::rendererOf(h);

        Frames map;
        for (int i = 0; i < kRounds; ++i) timeFrame(h, renderer, map, Redraw::Alternate, i);

        std::vector<double> entries;
        for (int i = 0; i < 5; ++i) {
            entries.push_back(enterRoom(h));
            if (i < 4) {
                h.game().changeState(Game::MAP);
                h.frames(2);
            }
        }
        Stamps* room = roomOf(h);
        if (!room || int(room->stampsInTheRoom.size()) != kStickers) {
            std::fprintf(stderr, "the room did not load its %d stickers\n", kStickers);
            return 1;
        }

        // The busiest frame: the topmost sticker dragged in circles over the whole pile.
        auto* top = room->stampsInTheRoom.back();
        const auto b = top->stageBounds();
        engine::Point finger{b.x + b.w / 2, b.y + b.h / 2};
        h.engine().stage.touch(1, engine::TouchPhase::Began, finger);
        h.frames(1);
        Frames drag;
        for (int i = 0; i < kRounds; ++i) {
            finger = {640 + 400 * std::cos(i * 0.1f), 360 + 250 * std::sin(i * 0.1f)};
            h.engine().stage.touch(1, engine::TouchPhase::Moved, finger);
            timeFrame(h, renderer, drag, Redraw::Alternate, i);
        }
        const auto r0 = Clock::now();
        h.engine().stage.touch(1, engine::TouchPhase::Ended, finger);
        h.frames(1);
        const double release = ms(Clock::now() - r0);
        // The room's write runs off the main thread: when it is on disk, and, as the baseline of
        // the same run, the same records written on the main thread as every release once did.
        h.game().rt->store().flush();
        const double landed = ms(Clock::now() - r0);
        const auto s0 = Clock::now();
        h.game().rt->writeObjectArray(StampsRules::toStored(room->stampsLocationsAndType), Stamps::kStorageKey);
        const double onMainThread = ms(Clock::now() - s0);
        if (room->allowMove || h.game().rt->readObjectArray(Stamps::kStorageKey).size() != size_t(kStickers)) {
            std::fprintf(stderr, "the drag did not end with the room stored\n");
            return 1;
        }

        const double entry = median(entries), emptyEntry = median(emptyEntries);
        std::printf("entering the room: %.1f ms with %d stickers, %.1f ms empty: the stickers add %.1f ms (goal < 200)\n",
                    entry, kStickers, emptyEntry, entry - emptyEntry);
        std::printf("game frame (rules, scene walk, draw list): map %.3f ms, drag among %d %.3f ms, ratio %.2f\n",
                    median(map.game), kStickers, median(drag.game), median(drag.game) / median(map.game));
        std::printf("redrawn whole (software pixels): map %.2f ms, drag %.2f ms, ratio %.2f\n", median(map.whole),
                    median(drag.whole), median(drag.whole) / median(map.whole));
        std::printf("redrawn where changed: map %.2f ms (%.0f%% of the stage), drag %.2f ms (%.0f%% of the stage)\n",
                    median(map.changed), 100 * median(map.area), median(drag.changed), 100 * median(drag.area));
        std::printf("the release: %.2f ms on the main thread, its %d records on disk after %.1f ms; written on the main "
                    "thread %.1f ms (ratio %.3f)\n",
                    release, kStickers, landed, onMainThread, release / onMainThread);
    }
    fs::remove_all(full);
    fs::remove_all(empty);
    return 0;
}
