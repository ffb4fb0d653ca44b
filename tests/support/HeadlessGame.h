// A whole game on the headless platform for scene tests: baked assets from the build tree, a
// fresh storage directory, frames run on the virtual clock.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Launcher.h"
#include "MainP/Game.h"
#include "engine/Platform.h"

class HeadlessGame {
public:
    // dataDir empty: a new temporary directory (removed at the end).
    // configFile: a settings file (--config), empty for none.
    explicit HeadlessGame(std::string dataDir = "", std::string platform = "android", uint64_t seed = 7,
                          std::string configFile = "")
        : HeadlessGame(Unstarted{}, std::move(dataDir), "/tmp/otipele-test-XXXXXX", seed) {
        options.platform = platform;
        options.configFile = configFile;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        start(assets ? assets : ".");
    }
    ~HeadlessGame() {
        launcher_.reset();
        platform_.reset();
        if (ownsDir_) std::filesystem::remove_all(dataDir_);
    }

    Game& game() { return launcher_->game(); }
    engine::Engine& engine() { return platform_->engine(); }
    engine::Platform& platform() { return *platform_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) platform_->frame(1.0 / 60);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    // Runs frames until pred() holds; false after maxFrames.
    template <class Pred>
    bool until(Pred pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }
    // Runs until start-up has built the shell, closes the first-run notice if it is up, and lets
    // two more frames pass: the map in front, as a child finds it. False if start-up never ended.
    bool startedOnTheMap() {
        if (!until([&] { return game().home != nullptr; })) return false;
        if (engine().alerts.top()) engine().alerts.press(0);
        frames(2);
        return true;
    }
    // A finger down on the centre of the node's stage bounds for a frame, then up for a frame:
    // the touch goes to whatever the hit test finds there.
    void tap(const engine::Node& n) {
        const auto b = n.stageBounds();
        const engine::Point p{b.x + b.w / 2, b.y + b.h / 2};
        engine().stage.touch(1, engine::TouchPhase::Began, p);
        frames(1);
        engine().stage.touch(1, engine::TouchPhase::Ended, p);
        frames(1);
    }
    const std::string& dataDir() const { return dataDir_; }
    // Renders the current frame into a PNG file.
    bool shot(const std::string& path) { return platform_->screenshot(path); }

    engine::Options options;

protected:
    // For fixtures that prepare the data directory or the options before the game starts: sets
    // up the directory (a new one from `tmpl` when dataDir is empty) and the headless options,
    // and leaves the start to start().
    struct Unstarted {};
    HeadlessGame(Unstarted, std::string dataDir, const char* tmpl, uint64_t seed) {
        if (dataDir.empty()) {
            std::string name = tmpl;
            dataDir = mkdtemp(name.data());
            ownsDir_ = true;
        }
        dataDir_ = dataDir;
        options.headless = true;
        options.seed = seed;
        options.dataDir = dataDir_;
    }
    // Makes the platform on these options and launches the game.
    void start(const std::string& assetsDir) {
        options.assetsDir = assetsDir;
        std::string error;
        platform_ = engine::Platform::create(options, error);
        if (!platform_) throw std::runtime_error("headless platform: " + error);
        launcher_ = std::make_unique<Launcher>(platform_->engine());
    }

private:
    std::string dataDir_;
    bool ownsDir_ = false;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<Launcher> launcher_;
};
