// One frame of 1,000 atlas pictures through the scene graph and the Renderer onto a software
// renderer, against a bare SDL loop drawing the same sprites with SDL_RenderCopy. Prints the
// ratio of the two at the end (the scene graph should cost at most 1.25 times the bare loop).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "engine/Nodes.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

constexpr int kStageW = 1280, kStageH = 720;
constexpr int kSprites = 1000;
constexpr int kCell = 64, kCells = 8;  // an 8 x 8 atlas of 64 px pictures

// The scene and the bare loop share one software target, one atlas texture and one layout.
struct World {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Texture> atlasTexture;
    std::optional<TextureAtlas> atlas;
    Stage stage{kStageW, kStageH};
    struct Sprite {
        SDL_Rect src, dst;
    };
    std::vector<Sprite> sprites;
    std::vector<Image*> images;

    World() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kStageW, kStageH, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);

        // Round pictures with soft edges, so blending does real work.
        const int side = kCell * kCells;
        std::vector<unsigned char> px(size_t(side) * side * 4);
        std::string xml = "<TextureAtlas imagePath=\"bench.png\">";
        for (int cy = 0; cy < kCells; ++cy)
            for (int cx = 0; cx < kCells; ++cx) {
                for (int y = 0; y < kCell; ++y)
                    for (int x = 0; x < kCell; ++x) {
                        float dx = x - kCell / 2 + 0.5f, dy = y - kCell / 2 + 0.5f;
                        float d = std::sqrt(dx * dx + dy * dy);
                        unsigned char* p = &px[(size_t(cy * kCell + y) * side + size_t(cx * kCell + x)) * 4];
                        p[0] = uint8_t(cx * 32), p[1] = uint8_t(cy * 32), p[2] = 200;
                        p[3] = uint8_t(d < 28 ? 255 : d < 32 ? (32 - d) * 63 : 0);
                    }
                char sub[160];
                std::snprintf(sub, sizeof sub, "<SubTexture name=\"s%02d\" x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"/>",
                              cy * kCells + cx, cx * kCell, cy * kCell, kCell, kCell);
                xml += sub;
            }
        xml += "</TextureAtlas>";
        atlasTexture = renderer->fromRgba(px.data(), side, side);
        atlas = TextureAtlas::fromXml(atlasTexture, xml);

        Random random(42);
        for (int i = 0; i < kSprites; ++i) {
            int cell = random.below(kCells * kCells);
            int x = random.below(kStageW - kCell), y = random.below(kStageH - kCell);
            char name[8];
            std::snprintf(name, sizeof name, "s%02d", cell);
            Image* img = static_cast<Image*>(stage.root().add<Image>(atlas->getTexture(name)));
            img->x = float(x);
            img->y = float(y);
            images.push_back(img);
            sprites.push_back({{(cell % kCells) * kCell, (cell / kCells) * kCell, kCell, kCell}, {x, y, kCell, kCell}});
        }
    }
    ~World() {
        images.clear();
        stage.root().removeChildren();
        stage.collectRetired();
        atlas.reset();
        atlasTexture.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

World& world() {
    static World w;
    return w;
}

void SceneGraph(benchmark::State& state) {
    World& w = world();
    int frame = 0;
    for (auto _ : state) {
        // One sprite moves each frame, as something always does in a game frame.
        w.images[size_t(frame % kSprites)]->x += (frame & 1) ? 1.0f : -1.0f;
        ++frame;
        w.renderer->draw(w.stage);
        SDL_RenderFlush(w.sdl);
    }
    state.counters["draw_calls"] = w.renderer->lastDrawCalls();
}

void drawBare(World& w);

void BareSdl(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) drawBare(w);
}

void drawBare(World& w) {
    SDL_Texture* tex = w.atlasTexture->impl()->texture;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(w.sdl, 0, 0, 0, 255);
    SDL_RenderClear(w.sdl);
    for (const auto& s : w.sprites) SDL_RenderCopy(w.sdl, tex, &s.src, &s.dst);
    SDL_RenderFlush(w.sdl);
}

// The comparison means something only if both draw the same picture: count differing pixels.
long differingPixels(World& w) {
    w.renderer->draw(w.stage);
    SDL_RenderFlush(w.sdl);
    std::vector<Uint32> scene(static_cast<Uint32*>(w.surface->pixels),
                              static_cast<Uint32*>(w.surface->pixels) + kStageW * kStageH);
    drawBare(w);
    const Uint32* bare = static_cast<Uint32*>(w.surface->pixels);
    long diff = 0;
    for (size_t i = 0; i < scene.size(); ++i) diff += scene[i] != bare[i];
    return diff;
}

// On a shared, busy machine two benchmarks run one after the other see different loads; this
// alternates one frame of each and compares the medians.
void interleaved(World& w, int rounds) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> scene, bare, collectOnly;
    int frame = 0;
    for (int i = 0; i < rounds; ++i) {
        auto t0 = Clock::now();
        w.images[size_t(frame++ % kSprites)]->x += (frame & 1) ? 1.0f : -1.0f;
        w.renderer->draw(w.stage);
        SDL_RenderFlush(w.sdl);
        auto t1 = Clock::now();
        drawBare(w);
        auto t2 = Clock::now();
        w.images[size_t(frame++ % kSprites)]->x += (frame & 1) ? 1.0f : -1.0f;
        w.renderer->collect(w.stage);
        auto t3 = Clock::now();
        scene.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bare.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        collectOnly.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    double s = median(scene), b = median(bare), c = median(collectOnly);
    std::printf("interleaved, %d rounds: scene graph %.0f us, bare SDL %.0f us, ratio %.3f (goal <= 1.25); "
                "walking the scene and batching alone %.0f us\n",
                rounds, s, b, s / b, c);
}

BENCHMARK(BareSdl)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(SceneGraph)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Keeps each benchmark's time per frame, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> perFrame;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.iterations > 0) perFrame[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    std::printf("pixels that differ between the two pictures: %ld of %d\n", differingPixels(world()),
                kStageW * kStageH);
    interleaved(world(), 300);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto bare = reporter.perFrame.find("BareSdl/min_time:2.000");
    auto scene = reporter.perFrame.find("SceneGraph/min_time:2.000");
    if (bare != reporter.perFrame.end() && scene != reporter.perFrame.end() && bare->second > 0)
        std::printf("scene graph / bare SDL per frame: %.3f (goal <= 1.25)\n", scene->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
