// A headless platform with a tiny test app on its stage (a background, buttons, a node that
// appears later), driven by automation scripts given as strings.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Automation.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Nodes.h"

namespace enginetest {

// Builds a headless engine with a small app on its stage and runs text scripts against it.
// PlatformTest::make() turns a seed and a temporary folder into options, creates the platform from
// them and puts a TestApp on its engine. run() feeds a script to an Automation and returns its
// exit code and both output texts, which lines() and json() take apart for checking. The app holds
// a reference to the engine, so it must be destroyed before the platform.
inline engine::Options headlessOptions(const std::string& dataDir, uint64_t seed = 1) {
    engine::Options o;
    o.headless = true;
    o.seed = seed;
    o.dataDir = dataDir;
    const char* assets = std::getenv("OTIPELE_ASSETS");
    o.assetsDir = assets ? assets : ".";
    o.script = "-";
    return o;
}

// A fresh directory under the system's temporary folder, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "otipele-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in the string's own buffer; if it fails, the
        // path stays empty.
        path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor,
        // which would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline engine::TextureRegion solidTexture(engine::Engine& e, const std::string& name, int w = 8, int h = 8,
                                          unsigned char shade = 200) {
    // The shade fills all four channels, alpha included, so the default 200 is a slightly
    // transparent grey.
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4, shade);
    auto tex = e.textures.fromRgba(px.data(), w, h);
    return engine::TextureRegion::whole(tex, name);
}

// The test app: counts taps per button and exposes them (and a screen id) through appState.
struct TestApp {
    engine::Engine& e;
    int screen = 1;
    // Slot 0 is the lower "target", 1 the upper one and 2 the hidden button, so a test can tell
    // which of them took a tap.
    int taps[3] = {0, 0, 0};
    int backgroundTouches = 0;
    std::vector<int> alertAnswers;
    engine::Node* layer = nullptr;

    explicit TestApp(engine::Engine& engine) : e(engine) {
        using namespace engine;
        layer = e.stage.root().add<Node>();
        layer->name = "app";
        // Covers the whole stage and is added first, so it lies beneath the buttons.
        auto* bg = layer->add<Quad>(float(e.stage.width()), float(e.stage.height()), Color::rgb(0x336699));
        bg->name = "background";
        bg->onTouch = [this](const TouchEvent& t) {
            // Only the start of a touch counts; its moves and its end would otherwise add to the
            // number.
            if (t.phase == TouchPhase::Began) ++backgroundTouches;
        };
        // Two buttons named "target", the second above the first and partly over it.
        auto* low = layer->add<Button>(solidTexture(e, "targetPicture", 100, 100), [this] { ++taps[0]; });
        low->name = "target";
        low->x = 100, low->y = 100;
        auto* high = layer->add<Button>(solidTexture(e, "targetPicture", 100, 100), [this] { ++taps[1]; });
        high->name = "target";
        // Shifted by 50 each way against a size of 100, so the two share a 50 x 50 corner where a
        // tap could mean either.
        high->x = 150, high->y = 150;
        auto* asker = layer->add<Button>(solidTexture(e, "askPicture", 80, 80), [this] { ask(); });
        asker->name = "ask";
        asker->x = 600, asker->y = 400;
        auto* hidden = layer->add<Button>(solidTexture(e, "hiddenPicture", 80, 80), [this] { ++taps[2]; });
        hidden->name = "hidden";
        hidden->visible = false;
        // Reads the counters each time it is called, so the state reported is the current one.
        e.appState = [this] {
            return engine::Value(engine::ValueMap{{"screen", screen},
                                                  {"taps", engine::ValueList{taps[0], taps[1], taps[2]}},
                                                  {"background", backgroundTouches}});
        };
    }
    // The callback captures this app, and the engine lives on after it; left in place, it would
    // read a destroyed object.
    ~TestApp() { e.appState = nullptr; }

    void ask() {
        e.alerts.show({"Question", "Pick one", {"Yes", "No"}}, [this](int k) { alertAnswers.push_back(k); });
    }
};

struct ScriptResult {
    int code;
    std::string out, err;
};

// The Automation lasts for one call while the platform stays, so a second script in the same test
// goes on from where the first left the stage.
inline ScriptResult runScript(engine::HeadlessPlatform& p, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    engine::Automation a(p, in, out, err, &p.camera(), &p.rating());
    int code = a.run();
    return {code, out.str(), err.str()};
}

// Blank lines are kept, but a final newline adds no empty entry: "a\n\nb\n" gives three lines, and
// empty text gives none.
inline std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream ss(s);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

// A line that does not parse marks the test as failed but still returns an empty value, as a fatal
// assertion cannot be used in a function that returns one.
inline engine::Value json(const std::string& line) {
    auto v = engine::Value::fromJson(line);
    EXPECT_TRUE(v.has_value()) << line;
    return v ? *v : engine::Value();
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { make(1); }
    // A test may call this again for another seed. The old app and platform go first, in that
    // order, but the folder is kept, so files left in it are there for the new platform.
    void make(uint64_t seed) {
        app.reset();
        platform.reset();
        options = headlessOptions(dir.path(), seed);
        std::string error;
        platform = engine::HeadlessPlatform::create(options, error);
        // Leaves make() before the app would be built on a null platform; the app then stays null.
        ASSERT_TRUE(platform) << error;
        app = std::make_unique<TestApp>(platform->engine());
    }
    void TearDown() override {
        app.reset();
        platform.reset();
    }
    engine::Engine& eng() { return platform->engine(); }
    ScriptResult run(const std::string& script) { return runScript(*platform, script); }

    // Declared first and so destroyed last: the folder is removed only after the platform using it
    // is gone.
    TempDir dir;
    engine::Options options;
    std::unique_ptr<engine::HeadlessPlatform> platform;
    std::unique_ptr<TestApp> app;
};

}  // namespace enginetest
