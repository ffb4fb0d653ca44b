// Start-up to the first drawn frame after the shared atlas is ready (headless), against only
// decoding the same font, atlas and splash pictures in the same process. The ratio is the figure.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/HeadlessGame.h"

namespace {

const char* kPictures[] = {"GeneralAssets/LoadingScreen.png", "GeneralAssets/fonts/NumbersForMapsLevels.png",
                           "GeneralAssets/fonts/NumbersForMapCoin.png", "GeneralAssets/fonts/fontForTitles.png",
                           "GeneralAssets/fonts/fontforSecondaryTitle.png", "GeneralAssets/General.png"};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_DecodePicturesOnly(benchmark::State& state) {
    const std::filesystem::path root = OTIPELE_BUILD_DIR;
    for (auto _ : state) {
        for (const char* p : kPictures) {
            const std::string bytes = slurp(root / p);  // the game reads the files too
            SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
            if (!s) state.SkipWithError(p);
            benchmark::DoNotOptimize(s);
            SDL_FreeSurface(s);
        }
    }
}
BENCHMARK(BM_DecodePicturesOnly)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    setenv("OTIPELE_ASSETS", OTIPELE_BUILD_DIR, 1);
    for (auto _ : state) {
        auto h = std::make_unique<HeadlessGame>();
        // home exists once GeneralLoadFinish has run; the frame after it is the first drawn one.
        if (!h->until([&] { return h->game().home != nullptr; }, 2000)) state.SkipWithError("never loaded");
        h->frames(1);
        state.PauseTiming();
        h.reset();  // tearing down is not start-up
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
