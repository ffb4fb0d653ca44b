// The whole game in a window (run it under a display, e.g. Xvfb at 1280 x 720): time from opening
// the window to a stable picture of the map, memory on the map after start-up, CPU on the idle map,
// and CPU on find-the-letter while its clock turns. The current bubble's ring swells twice every few
// seconds by design: a picture that only it changed does not count against "stable", and the idle
// map is measured while the ring rests, and also over whole cycles of it. Prints one JSON line. bench/frugal.sh runs it
// twice, the second time with OTIPELE_FRUGAL=0 (whole redraws, kept copies, no sleeping), and
// reports the ratios.
//   bench_frugal [--seconds S] [--config FILE] [--ready]   (--ready: start-up figures only)
// CPU figures leave out SDL's audio thread (mixing the background loop), as the goals do.
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Launcher.h"
#include "MainP/Game.h"
#include "engine/Automation.h"
#include "engine/Renderer.h"
#include "engine/WindowedPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// CPU seconds of this process's threads, all of them and those that are not SDL's audio thread.
struct Cpu {
    double all = 0, noAudio = 0;
};
Cpu cpuNow() {
    Cpu c;
    const double tick = double(sysconf(_SC_CLK_TCK));
    DIR* d = opendir("/proc/self/task");
    if (!d) return c;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream f(std::string("/proc/self/task/") + e->d_name + "/stat");
        std::string line((std::istreambuf_iterator<char>(f)), {});
        auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::string name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double ut = 0, st = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) ut = std::atof(field.c_str());
            if (i == 15) st = std::atof(field.c_str());
        }
        // Nanoseconds on the CPU where the kernel keeps them; clock ticks (10 ms) are too coarse
        // for an idle map measured over a few seconds.
        double s = (ut + st) / tick;
        std::ifstream sched(std::string("/proc/self/task/") + e->d_name + "/schedstat");
        if (double ns = 0; sched >> ns) s = ns / 1e9;
        c.all += s;
        if (name.rfind("SDLAudio", 0) != 0) c.noAudio += s;
    }
    closedir(d);
    return c;
}

long rssKb() {
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
        f.ignore(1 << 16, '\n');
    }
    return -1;
}

// CPU per cent of a core over `seconds` of the paced loop.
Cpu measure(engine::WindowedPlatform& p, double seconds) {
    const Cpu a = cpuNow();
    const auto t0 = Clock::now();
    p.runFor(seconds);
    const double wall = since(t0);
    const Cpu b = cpuNow();
    return {100.0 * (b.all - a.all) / wall, 100.0 * (b.noAudio - a.noAudio) / wall};
}

// Where the current bubble's ring may have drawn: its box now, grown by half about its centre (it
// swells to 1.45 times its size, then starts again from it), kept from the last frame it showed.
struct PulseWatch {
    engine::Rect region{};
    bool seen = false;

    void look(engine::Engine& e) {
        if (const engine::Node* ring = engine::Automation::findTopmost(e, "currentBubblePulse")) {
            const engine::Rect b = ring->stageBounds();
            region = {b.x - b.w / 4 - 2, b.y - b.h / 4 - 2, b.w * 1.5f + 4, b.h * 1.5f + 4};
            seen = true;
        }
    }
    bool holds(const std::vector<SDL_Rect>& damage) const {
        if (!seen || damage.empty()) return false;
        for (const SDL_Rect& d : damage)
            if (d.x < region.x || d.y < region.y || d.x + d.w > region.right() || d.y + d.h > region.bottom()) return false;
        return true;
    }
    bool showing(engine::Engine& e) const { return engine::Automation::findTopmost(e, "currentBubblePulse") != nullptr; }
};

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    double seconds = 10;
    bool readyOnly = false;
    engine::Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--config" && i + 1 < argc) o.configFile = argv[++i];
        else if (a == "--ready") readyOnly = true;
        else {
            std::fprintf(stderr, "usage: bench_frugal [--seconds S] [--config FILE] [--ready]\n");
            return 2;
        }
    }
    const char* assets = std::getenv("OTIPELE_ASSETS");
    o.assetsDir = assets ? assets : OTIPELE_BUILD_DIR;
    char dataDir[] = "/tmp/otipele-frugal-XXXXXX";
    o.dataDir = mkdtemp(dataDir);
    // Not the first run: the map comes up without the first-run notice over it.
    std::ofstream(o.dataDir + "/volumeFirstTime") << "{\"value\":1}";

    std::string error;
    auto p = engine::WindowedPlatform::create(o, error);
    if (!p) {
        std::fprintf(stderr, "bench_frugal: %s\n", error.c_str());
        return 1;
    }
    const double opened = since(start);
    Launcher launcher(p->engine());
    Game& game = launcher.game();
    const double started = since(start);
    double homeAt = -1;

    // Ready: the last picture presented before the map has stood still for a second, the ring aside.
    double lastPresent = 0;
    long presented = -1;
    PulseWatch ring;
    while (since(start) < 10) {
        p->runFor(0.005);
        ring.look(p->engine());
        if (p->framesPresented() != presented) {
            presented = p->framesPresented();
            if (ring.holds(p->renderer().lastDamage())) continue;
            lastPresent = since(start);
            if (std::getenv("BENCH_TRACE")) std::fprintf(stderr, "present %ld at %.3f\n", presented, lastPresent);
        }
        if (homeAt < 0 && game.home) homeAt = since(start);
        if (game.home && game.whichScreenMI == Game::MAP && since(start) - lastPresent > 1.0) break;
    }
    const bool onMap = game.home && game.whichScreenMI == Game::MAP;
    const long rss = rssKb();
    if (std::getenv("BENCH_TRACE"))
        std::fprintf(stderr, "window and renderer %.3f, game started %.3f, shared atlas in %.3f\n", opened, started, homeAt);
    if (readyOnly) {
        std::printf("{\"readySeconds\":%.3f,\"rssMB\":%.1f}\n", lastPresent, double(rss) / 1024.0);
        std::fflush(stdout);
        p.reset();
        std::error_code ec;
        std::filesystem::remove_all(o.dataDir, ec);
        return onMap ? 0 : 1;
    }
    // The idle map over whole cycles of the ring, then while it rests (4 s after its second swell).
    const Cpu idleWithRing = measure(*p, seconds);
    Cpu idle;
    int rests = 0;
    for (; rests == 0 || rests * 3.0 < seconds; ++rests) {
        // From the start of a rest: the ring swelling, then gone for a tenth of a second.
        const auto waitFrom = Clock::now();
        while (!ring.showing(p->engine()) && since(waitFrom) < 10) p->runFor(0.02);
        for (double quiet = 0; quiet < 0.1 && since(waitFrom) < 10;) {
            p->runFor(0.02);
            quiet = ring.showing(p->engine()) || p->engine().tweens.count() ? 0 : quiet + 0.02;
        }
        const Cpu rest = measure(*p, 3.0);
        idle.all += rest.all;
        idle.noAudio += rest.noAudio;
    }
    idle.all /= rests;
    idle.noAudio /= rests;

    // Find-the-letter, reached as a child would; its clock starts turning two seconds in.
    std::istringstream script("tapnode 1\nframes 30\ntapnode gameSalat\nuntil node clock 300\n");
    std::ostringstream out, err;
    engine::Automation(*p, script, out, err).run();
    const bool inGame = game.whichScreenMI == Game::SALAT;
    p->runFor(2.5);
    const long framesBefore = p->framesPresented();
    const Cpu clock = measure(*p, std::min(seconds, 8.0));
    const long clockFrames = p->framesPresented() - framesBefore;

    std::printf(
        "{\"renderer\":\"%s\",\"frugal\":%s,\"onMap\":%s,\"inGame\":%s,\"readySeconds\":%.3f,\"rssMB\":%.1f,"
        "\"idleCpuPercent\":%.2f,\"idleCpuPercentWithAudio\":%.2f,\"idleWithRingCpuPercent\":%.2f,"
        "\"clockCpuPercent\":%.2f,\"clockCpuPercentWithAudio\":%.2f,\"clockFramesPerSecond\":%.1f}\n",
        p->rendererKind().c_str(), engine::Platform::frugalMode() ? "true" : "false", onMap ? "true" : "false",
        inGame ? "true" : "false", lastPresent, double(rss) / 1024.0, idle.noAudio, idle.all, idleWithRing.noAudio,
        clock.noAudio, clock.all, double(clockFrames) / std::min(seconds, 8.0));
    std::fflush(stdout);
    p.reset();
    std::error_code ec;
    std::filesystem::remove_all(o.dataDir, ec);
    return onMap && inGame ? 0 : 1;
}
