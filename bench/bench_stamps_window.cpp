// The sticker room with 2,000 stored stickers in a window (run it under a display, e.g. Xvfb at
// 1280 x 720; bench/stamps_window.sh does): a frame of dragging the top sticker over the pile
// against a frame of the map, both drawn and presented by the windowed renderer. The map frame is
// drawn whole (as when the map moves); the drag frame as the renderer draws it, only where the
// picture changed, and also whole for comparison. Prints one JSON line of medians and ratios.
//   bench_stamps_window [--config FILE]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "Launcher.h"
#include "MainP/Game.h"
#include "engine/Random.h"
#include "engine/RecordStore.h"
#include "engine/Renderer.h"
#include "engine/WindowedPlatform.h"
#include "states/Map.h"
#include "states/Stamps.h"
#include "states/StampsRules.h"

namespace {

using bench::Clock;
using bench::median;
using bench::ms;
constexpr int kStickers = 2000, kRounds = 120;

}  // namespace

int main(int argc, char** argv) {
    engine::Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--config" && i + 1 < argc) o.configFile = argv[++i];
        else {
            std::fprintf(stderr, "usage: bench_stamps_window [--config FILE]\n");
            return 2;
        }
    }
    const char* assets = std::getenv("OTIPELE_ASSETS");
    o.assetsDir = assets ? assets : OTIPELE_BUILD_DIR;
    char dataDir[] = "/tmp/otipele-stamps-window-XXXXXX";
    o.dataDir = mkdtemp(dataDir);
    {
        engine::RecordStore store(o.dataDir);
        store.write("volumeFirstTime", engine::Value(1));
        engine::Random random(17);
        std::vector<StampsOneStamp> room;
        const char tiers[] = {'c', 'b', 'a'};
        for (int i = 0; i < kStickers; ++i)
            room.push_back({std::string(1, tiers[random.below(3)]) + std::to_string(1 + random.below(17)),
                            random.below(1200), random.below(650)});
        store.write(Stamps::kStorageKey, engine::Value(StampsRules::toStored(room)));
    }

    std::string error;
    auto p = engine::WindowedPlatform::create(o, error);
    if (!p) {
        std::fprintf(stderr, "bench_stamps_window: %s\n", error.c_str());
        return 1;
    }
    int rc = 1;
    {
        Launcher launcher(p->engine());
        Game& game = launcher.game();
        const auto t0 = Clock::now();
        while (!(game.home && game.whichScreenMI == Game::MAP) && ms(Clock::now() - t0) < 10000) p->runFor(0.01);
        p->runFor(0.5);
        auto& renderer = p->renderer();
        auto frame = [&](bool whole) {
            renderer.fullRedraw = whole;
            const auto s = Clock::now();
            p->frame(engine::WindowedPlatform::kFramePeriod);
            const double took = ms(Clock::now() - s);
            renderer.fullRedraw = false;
            return took;
        };
        // The map moved by a pixel and back each frame: a window draws only a changed picture.
        std::vector<double> map;
        for (int i = 0; i < kRounds; ++i) {
            game.map_state->x = float(i % 2);
            map.push_back(frame(true));
        }
        game.map_state->x = 0;

        const auto e0 = Clock::now();
        game.moveToStampsScreen();
        auto room = [&]() -> Stamps* {
            return game.whichScreenMI == Game::STAMPS ? static_cast<Stamps*>(game.current_state) : nullptr;
        };
        while (!(room() && room()->plusButton()) && ms(Clock::now() - e0) < 10000) p->frame(engine::WindowedPlatform::kFramePeriod);
        const double entry = ms(Clock::now() - e0);
        if (room() && int(room()->stampsInTheRoom.size()) == kStickers) {
            p->runFor(0.5);
            const auto b = room()->stampsInTheRoom.back()->stageBounds();
            engine::Point finger{b.x + b.w / 2, b.y + b.h / 2};
            game.engine.stage.touch(1, engine::TouchPhase::Began, finger);
            frame(false);
            std::vector<double> drag, dragWhole;
            for (int i = 0; i < 2 * kRounds; ++i) {
                finger = {640 + 400 * std::cos(i * 0.05f), 360 + 250 * std::sin(i * 0.05f)};
                game.engine.stage.touch(1, engine::TouchPhase::Moved, finger);
                (i % 2 ? dragWhole : drag).push_back(frame(i % 2 == 1));
            }
            game.engine.stage.touch(1, engine::TouchPhase::Ended, finger);
            frame(false);
            std::printf("{\"renderer\":\"%s\",\"stickers\":%d,\"entryMs\":%.1f,\"mapFrameMs\":%.2f,\"dragFrameMs\":%.2f,"
                        "\"dragWholeFrameMs\":%.2f,\"ratio\":%.2f,\"wholeRatio\":%.2f}\n",
                        p->rendererKind().c_str(), kStickers, entry, median(map), median(drag), median(dragWhole),
                        median(drag) / median(map), median(dragWhole) / median(map));
            rc = 0;
        } else {
            std::fprintf(stderr, "bench_stamps_window: the room did not load its stickers\n");
        }
    }
    p.reset();
    std::error_code ec;
    std::filesystem::remove_all(o.dataDir, ec);
    return rc;
}
