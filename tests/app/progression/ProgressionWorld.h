// A whole game on the headless platform for the map, menu, character and reward tests, on a
// small asset tree of its own: the baked fonts, sounds and sticker room, plus a stand-in shared atlas holding
// every name the manifests list and one flat picture per map. The game's rules and wiring are
// what is under test, not the artwork, so these tests do not wait for the art.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MainP/Game.h"
#include "engine/PngFile.h"
#include "engine/RecordStore.h"
#include "states/Map.h"
#include "support/HeadlessGame.h"

namespace progression_test {

namespace fs = std::filesystem;

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline std::vector<unsigned char> flat(int w, int h, uint32_t rgb) {
    std::vector<unsigned char> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(rgb >> 16);
        px[i + 1] = uint8_t(rgb >> 8);
        px[i + 2] = uint8_t(rgb);
        px[i + 3] = 255;
    }
    return px;
}

// The stand-in asset root, made once per test process.
class TestAssets {
public:
    static const std::string& root() {
        static TestAssets assets;
        return assets.root_;
    }
    ~TestAssets() { fs::remove_all(root_); }

private:
    TestAssets() {
        char tmpl[] = "/tmp/otipele-progression-assets-XXXXXX";
        root_ = mkdtemp(tmpl);
        const fs::path baked = fs::path(env("OTIPELE_ASSETS")) / "GeneralAssets";
        const fs::path out = fs::path(root_) / "GeneralAssets";
        fs::create_directories(out / "maps");
        // The sticker room, which the map's coin counter opens, needs its own pictures to stay open.
        for (const char* dir : {"fonts", "audio", "stamps"})
            if (fs::exists(baked / dir)) fs::create_directory_symlink(baked / dir, out / dir);
        engine::writePng((out / "LoadingScreen.png").string(), flat(16, 9, 0x334455), 16, 9);
        for (int m = 1; m <= 13; ++m)
            engine::writePng((out / ("maps/map" + std::to_string(m) + ".png")).string(),
                             flat(32, 18, 0x204000 + 0x101010 * m), 32, 18);
        // Every shared-atlas name any area asks for, each a 40 x 40 square.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(manifestDir())) {
            std::ifstream in(entry.path());
            std::string line;
            const std::string prefix = "atlas GeneralAssets/General:";
            while (std::getline(in, line))
                if (line.rfind(prefix, 0) == 0) names.insert(line.substr(prefix.size()));
        }
        std::ostringstream xml;
        xml << "<TextureAtlas imagePath=\"General.png\">\n";
        for (const auto& n : names) xml << "<SubTexture name=\"" << n << "\" x=\"0\" y=\"0\" width=\"40\" height=\"40\"/>\n";
        xml << "</TextureAtlas>\n";
        std::ofstream(out / "General.xml") << xml.str();
        engine::writePng((out / "General.png").string(), flat(64, 64, 0xffcc00), 64, 64);
    }
    // The manifests beside these tests (the source tree is found from this file when the
    // environment does not name it).
    static fs::path manifestDir() {
        const std::string source = env("OTIPELE_SOURCE");
        if (!source.empty()) return fs::path(source) / "tests/manifest";
        return fs::path(__FILE__).parent_path().parent_path().parent_path() / "manifest";
    }
    std::string root_;
};

// Stored values written before the game starts, as a previous run would have left them.
using Stored = std::map<std::string, engine::Value>;

class ProgressionWorld : public HeadlessGame {
public:
    // realArt: the baked asset tree instead of the stand-in, for layout checks and screenshots.
    explicit ProgressionWorld(const Stored& stored = {}, std::string dataDir = "", uint64_t seed = 5,
                              bool realArt = false)
        : HeadlessGame(Unstarted{}, std::move(dataDir), "/tmp/otipele-progression-data-XXXXXX", seed) {
        {
            engine::RecordStore store(this->dataDir());
            store.write("volumeFirstTime", engine::Value(1));  // no first-run notice in the way
            for (const auto& [key, value] : stored) store.write(key, value);
        }
        start(realArt ? env("OTIPELE_ASSETS") : TestAssets::root());
        EXPECT_TRUE(until([&] { return game().map_state && game().map_state->sumCoinText; })) << "the map never built";
        frames(2);
        played();
    }

    Map& map() { return *game().map_state; }
    template <class Pred>
    bool until(Pred pred, int maxFrames = 900) {
        return HeadlessGame::until(pred, maxFrames);
    }
    // Sounds started since the last call.
    std::vector<std::string> played() { return engine().audio.takePlayed(); }
    int count(const std::vector<std::string>& sounds, const std::string& name) {
        return int(std::count(sounds.begin(), sounds.end(), name));
    }
    engine::Value stored(const std::string& key) {
        engine::RecordStore::flushAll();  // the game's writes still waiting are stored too
        engine::RecordStore store(dataDir());
        auto v = store.read(key);
        return v ? *v : engine::Value();
    }

    // The topmost shown node with this name, searching the whole scene.
    engine::Node* find(const std::string& name) { return find(engine().stage.root(), name); }
    static engine::Node* find(engine::Node& from, const std::string& name) {
        for (int i = from.numChildren() - 1; i >= 0; --i) {
            engine::Node* c = from.childAt(i);
            if (!c->visible) continue;
            if (auto* hit = find(*c, name)) return hit;
            if (c->name == name) return c;
        }
        return nullptr;
    }
    // A finger's tap on the middle of a node: the hit test decides who gets it.
    void tap(engine::Node& node) {
        const auto b = node.stageBounds();
        tapAt(b.x + b.w / 2, b.y + b.h / 2);
    }
    void tapAt(float x, float y) {
        engine().stage.touch(0, engine::TouchPhase::Began, {x, y});
        frames(1);
        engine().stage.touch(0, engine::TouchPhase::Ended, {x, y});
        frames(1);
    }
    bool tapNamed(const std::string& name) {
        auto* n = find(name);
        if (!n) return false;
        tap(*n);
        return true;
    }
    // Saves the frame for review under <build>/shots/progression/.
    bool shot(const std::string& file) {
        const fs::path dir = fs::path(env("OTIPELE_ASSETS")) / "shots/progression";
        fs::create_directories(dir);
        return HeadlessGame::shot((dir / file).string());
    }
};

}  // namespace progression_test
