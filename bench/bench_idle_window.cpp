// Idle cost of the windowed loop: opens the window with a small still scene (optionally with the
// engine-drawn Hebrew alert over it), runs the paced loop for a while and prints one JSON line
// with the frames run, the frames presented and the CPU time used.
//   bench_idle_window [--seconds S] [--alert] [--size WxH]
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Nodes.h"
#include "engine/WindowedPlatform.h"

namespace {

// Sums user and system time over every thread of the process. Whole seconds and microseconds are
// added apart: 1 s 700000 us of user and 0 s 600000 us of system time give 1 + 1.3 = 2.3.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Unpacks rgb as 0xRRGGBB, each cast keeping the low byte, so 0xF4A261 fills every pixel with F4,
// A2, 61 and full alpha.
engine::TextureRegion solid(engine::Engine& e, uint32_t rgb, int w, int h, const char* name) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(rgb >> 16), px[i + 1] = uint8_t(rgb >> 8), px[i + 2] = uint8_t(rgb), px[i + 3] = 255;
    }
    return engine::TextureRegion::whole(e.textures.fromRgba(px.data(), w, h), name);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    bool alert = false;
    engine::Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last without its value fails the i + 1 < argc test and falls through to
        // the usage message, as does a size that does not parse as two numbers.
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--alert") alert = true;
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) == 2) {}
        else {
            std::fprintf(stderr, "usage: bench_idle_window [--seconds S] [--alert] [--size WxH]\n");
            return 2;
        }
    }
    // A writable array, because mkdtemp replaces the X's in place.
    char dataDir[] = "/tmp/otipele-idle-XXXXXX";
    o.dataDir = mkdtemp(dataDir);
    std::string error;
    auto p = engine::WindowedPlatform::create(o, error);
    if (!p) {
        std::fprintf(stderr, "bench_idle_window: %s\n", error.c_str());
        return 1;
    }
    engine::Engine& e = p->engine();
    const float W = float(e.stage.width()), H = float(e.stage.height());
    auto* bg = e.stage.root().add<engine::Quad>(W, H, engine::Color::rgb(0x8FD3F4));
    bg->blend = false;
    for (int i = 0; i < 6; ++i) {
        // Each step adds 0x10 to green and to blue; at i = 5 they reach F2 and B1, so nothing
        // carries into the next channel.
        auto* b = e.stage.root().add<engine::Button>(solid(e, 0xF4A261 + uint32_t(i) * 0x1010, 120, 120, "tile"));
        b->x = 0.1f * W + float(i) * 0.13f * W, b->y = 0.55f * H;
    }
    auto* title = e.stage.root().add<engine::SystemText>(0.8f * W, 0.15f * H, "משחקי אותיות לכיתה א", 0.07f * H,
                                                         engine::Color::rgb(0x1D3557));
    title->bold = true;
    title->x = 0.1f * W, title->y = 0.15f * H;
    if (alert)
        e.alerts.show({"גרסה חדשה!", "קיימת גרסה חדשה, מוזמנים להוריד כעת", {"לא, תודה", "הורד"}}, {});

    // Sampled after the scene is built, so opening the window and making the textures are not
    // counted.
    const double cpu0 = cpuSeconds();
    p->runFor(seconds);
    const double cpu = cpuSeconds() - cpu0;
    // The percentage is of one core over the requested time: 0.25 s of CPU in 10 s prints 2.50.
    std::printf("{\"seconds\":%.1f,\"framesRun\":%ld,\"framesPresented\":%ld,\"cpuSeconds\":%.3f,\"cpuPercent\":%.2f}\n",
                seconds, p->framesRun(), p->framesPresented(), cpu, 100.0 * cpu / seconds);
    // The platform goes before its data directory is deleted; e and the node pointers must not be
    // used after this. With ec, a failed removal does not throw.
    p.reset();
    std::error_code ec;
    std::filesystem::remove_all(o.dataDir, ec);
    return 0;
}
