// The monkey on a small scene that changes under it: buttons that switch screens, open alerts,
// shares and camera requests, remove themselves and ask to quit.
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "engine/Monkey.h"

namespace enginetest {
namespace {

using namespace engine;

// Four screens, each a layer of buttons; some buttons rebuild the screen they are on (removing
// themselves from inside their own tap), one asks to quit, the back key goes "home" or quits.
struct MonkeyApp {
    Engine& e;
    int screen = 0;
    Node* layer = nullptr;
    int quitRequests = 0;
    int photos = 0;

    explicit MonkeyApp(Engine& engine) : e(engine) {
        e.appState = [this] { return Value(ValueMap{{"screen", screen}}); };
        e.stage.onBackKey = [this] {
            if (screen == 0) return false;  // the system's default: the app ends
            show(0);
            return true;
        };
        show(0);
    }
    ~MonkeyApp() {
        e.appState = nullptr;
        e.stage.onBackKey = nullptr;
    }

    void show(int s) {
        screen = s;
        if (layer) layer->removeFromParent();
        layer = e.stage.root().add<Node>();
        auto* bg = layer->add<Quad>(float(e.stage.width()), float(e.stage.height()), Color::rgb(0x204060 + s));
        bg->onTouch = [](const TouchEvent&) {};
        for (int i = 0; i < 4; ++i) {
            auto* b = layer->add<Button>(solidTexture(e, "b" + std::to_string(i), 120, 90), [this, i] { tapped(i); });
            b->x = 100.f + 250.f * float(i);
            b->y = 200.f + 60.f * float(screen);
        }
        // A node that moves by tween and dies with the screen.
        auto* mover = layer->add<Quad>(40.f, 40.f);
        e.tweens.tween(*mover, 2.0, TweenTo{}.moveTo(900, 600), Ease::EaseOutElastic);
    }

    void tapped(int i) {
        switch ((i + screen) % 4) {
            case 0:
                show((screen + 1) % 4);  // removes the button being tapped
                break;
            case 1:
                e.alerts.show({"t", "m", {"a", "b", "c"}}, layer->lifetime().bind<int>([this](int k) {
                    if (k == 2) show(3);
                }));
                break;
            case 2:
                e.share.share({"x", "y", ""}, {});
                e.camera.takePicture([this](std::string png) { photos += !png.empty(); });
                break;
            default:
                ++quitRequests;
                e.quit(0);
                break;
        }
    }
};

struct MonkeyRun {
    std::string summary;
    long events, frames, quits;
    std::set<long> screens;
};

MonkeyRun monkeyRun(uint64_t seed, long events) {
    TempDir dir;
    std::string error;
    auto p = HeadlessPlatform::create(headlessOptions(dir.path(), seed), error);
    EXPECT_TRUE(p) << error;
    MonkeyApp app(p->engine());
    std::ostringstream out;
    Monkey m(*p, events, out, &p->camera());
    EXPECT_EQ(m.run(), 0);
    EXPECT_FALSE(p->engine().quitting());
    return {out.str(), m.eventsSent(), m.framesRun(), m.quitsSeen(), m.screensVisited()};
}

TEST(Monkey, SendsEveryEventAndKeepsGoingThroughQuitRequests) {
    const uint64_t seed = 21;
    MonkeyRun r = monkeyRun(seed, 600);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(r.events, 600);
    EXPECT_GT(r.frames, 600);
    EXPECT_GT(r.quits, 0);  // the quit button and the back key on screen 0 were met and survived
    EXPECT_EQ(r.screens, (std::set<long>{0, 1, 2, 3}));
    Value s = json(lines(r.summary).at(0));
    EXPECT_EQ(s["events"].asInt(), 600);
    EXPECT_EQ(s["frames"].asInt(), r.frames);
    EXPECT_EQ(s["quits"].asInt(), r.quits);
    EXPECT_EQ(s["screens"].asList().size(), 4u);
    EXPECT_EQ(lines(r.summary).size(), 1u);
}

TEST(Monkey, TheSummaryIsTheSameForTheSameSeed) {
    MonkeyRun a = monkeyRun(4, 200), b = monkeyRun(4, 200), c = monkeyRun(5, 200);
    EXPECT_EQ(a.summary, b.summary);
    EXPECT_NE(a.summary, c.summary);
}

TEST(Monkey, ZeroEventsStillPrintsASummary) {
    MonkeyRun r = monkeyRun(1, 0);
    Value s = json(lines(r.summary).at(0));
    EXPECT_EQ(s["events"].asInt(), 0);
    EXPECT_EQ(s["frames"].asInt(), 1);
}

}  // namespace
}  // namespace enginetest
