// otipele: the game's process entry point.
#include <cstdio>

#include "Launcher.h"
#include "MainP/StartupCheck.h"
#include "engine/Platform.h"

// Exit status 2 means a bad command line and 1 that the platform could not be created.
int main(int argc, char** argv) {
    engine::Options options;
    std::string error;
    if (!engine::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "otipele: %s\n", error.c_str());
        return 2;
    }
    // Comes before help and version, so a bad screen name ends the run even when one of those was
    // asked for.
    if (const std::string why = StartupCheck::screenOption(options.screen); !why.empty()) {
        std::fprintf(stderr, "otipele: %s\n", why.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("otipele %s\n", engine::version());
        return 0;
    }
    auto platform = engine::Platform::create(options, error);
    if (!platform) {
        std::fprintf(stderr, "otipele: %s\n", error.c_str());
        return 1;
    }
    if (auto problem = StartupCheck::run(platform->engine())) return StartupCheck::fail(*platform, *problem);
    // Declared after the platform, so it is destroyed first, while the engine it was given still
    // exists.
    Launcher launcher(platform->engine());
    return platform->run();
}
