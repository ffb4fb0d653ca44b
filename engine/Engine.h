// The platform layer as the game sees it: one object, made by the Platform and passed down to
// Game, holding the clock, the random source, the main-thread queue, timers, tweens, the stage,
// the asset loader, fonts, settings and the platform services. Main thread only, except
// queue.post, which any thread may call.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/AssetLoader.h"
#include "engine/Clock.h"
#include "engine/MainQueue.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/Settings.h"
#include "engine/Stage.h"
#include "engine/Texture.h"
#include "engine/Timers.h"
#include "engine/Tween.h"
#include "engine/Value.h"

namespace engine {

struct Options {
    bool headless = false;
    int width = 1280, height = 720;
    uint64_t seed = 1;
    std::string dataDir;    // empty: RecordStore::defaultDirectory()
    std::string assetsDir;  // the folder holding GeneralAssets/; empty: beside the executable
    std::string configFile;
    std::string platform = "android";  // or "ios"
    bool fullscreen = false;
    std::string script;  // file or "-" for standard input
    long monkey = -1;    // number of random events, -1 for none
    int screen = -1;     // a screen id to open once started (--screen), -1 for the map
    bool help = false;   // --help: print the usage and end, before anything starts
    bool version = false;  // --version: print the version and end
};

// Parses the command line; on a bad argument returns false with a one-line reason.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// This build's version, e.g. "1.0.5".
const char* version();
// What --help prints.
const char* usage();

class Engine {
public:
    Engine(const Options& options, AudioService& audio, AlertService& alerts, ShareService& share,
           UrlService& urls, HttpService& http, CameraService& camera, RatingService& rating,
           TextureFactory& textures);

    const Options& options;
    Clock clock;
    Random random;
    MainQueue queue;
    Timers timers;
    TweenScheduler tweens;
    FontRegistry fonts;
    Stage stage;
    AssetLoader assets;
    Settings settings;

    AudioService& audio;
    AlertService& alerts;
    ShareService& share;
    UrlService& urls;
    HttpService& http;
    CameraService& camera;
    RatingService& rating;
    TextureFactory& textures;

    bool ios() const { return manufacturer().find("iOS") != std::string::npos; }
    // "iOS ..." when --platform ios, else the desktop's stand-in for an Android maker string.
    std::string manufacturer() const;
    std::string appVersion() const;  // this build's version, e.g. "1.0.5"
    // The app's private storage directory: --data, else RecordStore::defaultDirectory().
    std::string dataDirectory() const;

    // Ends the run after the current frame with this exit code.
    void quit(int code = 0);
    bool quitting() const { return quitting_; }
    int exitCode() const { return exitCode_; }
    // Forgets a quit request (the monkey keeps going through the app's own exit paths).
    void cancelQuit() { quitting_ = false; exitCode_ = 0; }

    // Filled by the app: its part of the automation `state` line (screen, coins, sounds, ...).
    std::function<Value()> appState;
    // Filled by the app: opens the screen of an id (the automation's `screen ID`); false when the
    // app cannot, because it has not started yet or knows no such screen.
    std::function<bool(int)> openScreen;
    // Filled by the app: answers its open grown-ups' question rightly or wrongly (the automation's
    // `gate pass|fail`); false when none is open.
    std::function<bool(bool)> answerGate;

private:
    bool quitting_ = false;
    int exitCode_ = 0;
};

}  // namespace engine
