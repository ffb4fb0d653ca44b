// The parents' corner on the headless platform: what it builds, what its buttons do, and leaving
// it at every stage of its building.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "MainP/AppSettings.h"
#include "MainP/ExitFlow.h"
#include "states/Parents_Screen.h"
#include "support/HeadlessGame.h"

namespace {

// Searches depth first, a node before its children, and returns the first match or null. If a name
// occurs twice, the one earlier in that order is found.
const engine::Node* findNode(const engine::Node& n, const std::string& name) {
    if (n.name == name) return &n;
    for (const auto& c : n.children())
        if (const auto* f = findNode(*c, name)) return f;
    return nullptr;
}

// A game with the gate switched off, so that a tap leads straight to its effect. The platform name
// is chosen by the test because the sibling buttons act differently on Android and iOS.
struct OnParents {
    HeadlessGame h;
    explicit OnParents(std::string platform = "android") : h("", platform) {
        EXPECT_TRUE(h.until([&] { return h.game().home != nullptr; }));
        // The grown-ups' question before each button has its own tests.
        h.engine().settings.set(AppSettings::kParentalGate, "off");
        // An alert already open at the start is answered with its first button, so that it does
        // not stand over the screen under test.
        if (h.engine().alerts.top()) h.engine().alerts.press(0);
        h.frames(2);
    }
    // Looks through the whole stage anew on each call, so it also shows that a node is gone. Don't
    // keep the pointer across a change of screen.
    const engine::Node* find(const std::string& name) { return findNode(h.engine().stage.root(), name); }
    // Checks only that the screen was switched. Its pictures arrive later, so a test that needs
    // the buttons has to wait for built().
    void enter() {
        h.game().changeState(Game::SCREENPARENTS);
        ASSERT_EQ(h.game().whichScreenMI, Game::SCREENPARENTS);
    }
    // The title serves as the sign that the atlas has arrived and the screen is put together; the
    // background alone appears earlier.
    bool built() { return find("title") != nullptr; }
    // Presses and releases at the centre of the node's bounds, through the stage's normal touch
    // handling, with a frame after each step. A missing name fails the test but returns only from
    // this helper.
    void tap(const std::string& name) {
        const auto* n = find(name);
        ASSERT_NE(n, nullptr) << name;
        const auto b = n->stageBounds();
        const engine::Point centre{b.x + b.w / 2, b.y + b.h / 2};
        h.engine().stage.touch(1, engine::TouchPhase::Began, centre);
        h.frames(1);
        h.engine().stage.touch(1, engine::TouchPhase::Ended, centre);
        h.frames(1);
    }
    std::vector<std::string> opened() { return h.engine().urls.opened(); }
};

TEST(ParentsScreen, BuildsBackgroundTitleLinesAndFiveHangingButtons) {
    OnParents p;
    p.enter();
    ASSERT_TRUE(p.h.until([&] { return p.built(); }));
    const float W = float(p.h.game().stageW), H = float(p.h.game().stageH);

    const auto* bg = dynamic_cast<const engine::Image*>(p.find("backGround"));
    ASSERT_NE(bg, nullptr);
    // The background fills the whole stage, so it can be drawn without blending, and it must not
    // take touches.
    EXPECT_FALSE(bg->blend);
    EXPECT_FALSE(bg->touchable);
    const auto bb = bg->stageBounds();
    EXPECT_NEAR(bb.w, W, 0.5);
    EXPECT_NEAR(bb.h, H, 0.5);

    const auto* title = p.find("title");
    const auto tb = title->stageBounds();
    EXPECT_NEAR(tb.x + tb.w, W, 0.03 * W) << "top-right corner";
    EXPECT_LT(tb.y, 0.05 * H);

    const auto* lines = dynamic_cast<const engine::Shape*>(p.find("lines"));
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->touchable);
    // One line for each button; the loop below checks that they meet.
    ASSERT_EQ(lines->items().size(), 5u);

    std::vector<float> tops;
    for (const char* name : Parents_Screen::kButtons) {
        const auto* b = dynamic_cast<const engine::Button*>(p.find(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->textureName(), name);
        EXPECT_GT(b->texture().region.w, 0) << name << " is in the atlas";
        const auto r = b->stageBounds();
        const auto first = p.find(Parents_Screen::kButtons[0])->stageBounds();
        EXPECT_NEAR(r.w, first.w, 0.5) << "all of one size";
        EXPECT_NEAR(r.h, first.h, 0.5);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.x + r.w, W);
        EXPECT_LE(r.y + r.h, H);
        // A line hangs from the top edge into this button.
        const float cx = r.x + r.w / 2;
        // The line must be upright over the button's middle, within a pixel, start at the stage's
        // top edge or above it, and end inside the button's height. Taking the smaller and larger
        // y lets its two ends be stored in either order.
        const bool hung = std::any_of(lines->items().begin(), lines->items().end(), [&](const auto& l) {
            return std::abs(l.a.x - cx) < 1 && std::abs(l.b.x - cx) < 1 && std::min(l.a.y, l.b.y) <= 0.5f &&
                   std::max(l.a.y, l.b.y) >= r.y && std::max(l.a.y, l.b.y) <= r.y + r.h;
        });
        EXPECT_TRUE(hung) << name;
        tops.push_back(r.y);
        // A tap on the button's centre reaches the button, not the line or the background.
        EXPECT_EQ(p.h.engine().stage.hitTest({cx, r.y + r.h / 2}), b) << name;
    }
    // unique drops only equal neighbours, so the heights are sorted first; two buttons at the same
    // height would then shorten the range.
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(std::unique(tops.begin(), tops.end()), tops.end()) << "they hang at different heights";
}

TEST(ParentsScreen, ShareButtonOpensTheShareSheetWithTheAppsText) {
    OnParents p;
    p.enter();
    ASSERT_TRUE(p.h.until([&] { return p.built(); }));
    p.tap("ButtonShare");
    const auto shared = p.h.engine().share.history();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].text, "משחקי זיכרון לילדים בעברית \n\n");
    // The link is searched for the store address, so other text may stand around it.
    EXPECT_NE(shared[0].link.find(AppSettings::shareLinkPlayStore(p.h.engine().settings)), std::string::npos);
    EXPECT_EQ(p.h.game().whichScreenMI, Game::SCREENPARENTS) << "nothing asks for confirmation or leaves";
}

// On Android a tap first tries the app's own launch address and then its store page. On iOS the
// last address opened must be the App Store page, already there when the tap returns.
TEST(ParentsScreen, SiblingButtonsLaunchTheirApps) {
    const struct {
        const char* button;
        Sibling app;
    } cases[] = {{"buttonMemory", Sibling::Memory},
                 {"buttonThinking", Sibling::Thinking},
                 {"buttonToddler", Sibling::Toddler},
                 {"buttonWordSquare", Sibling::WordSquare}};
    {
        // The inner block ends this game before the iOS one is created.
        OnParents p("android");
        p.enter();
        ASSERT_TRUE(p.h.until([&] { return p.built(); }));
        const auto& settings = p.h.engine().settings;
        for (const auto& c : cases) {
            // The list grows through the loop, two entries for each button, so each case measures
            // from its own starting point.
            const auto before = p.opened().size();
            p.tap(c.button);
            ASSERT_EQ(p.opened().size(), before + 1) << c.button;
            EXPECT_EQ(p.opened().back(), AppSettings::siblingLaunch(settings, c.app)) << c.button;
            p.h.seconds(0.55);  // not installed: its store page follows
            ASSERT_EQ(p.opened().size(), before + 2) << c.button;
            EXPECT_EQ(p.opened().back(), AppSettings::siblingPlayStore(settings, c.app)) << c.button;
        }
    }
    OnParents p("ios");
    p.enter();
    ASSERT_TRUE(p.h.until([&] { return p.built(); }));
    for (const auto& c : cases) {
        p.tap(c.button);
        EXPECT_EQ(p.opened().back(), AppSettings::siblingAppStore(p.h.engine().settings, c.app)) << c.button;
    }
}

// Leaves the screen with its loads at three different points. A load that arrives after leaving
// must not put its pieces on the stage.
TEST(ParentsScreen, LeavingAtAnyStageOfBuildingLeavesNothingBehind) {
    // Stage 0: nothing has arrived; 1: the background is shown, the atlas not yet; 2: built.
    for (int stage = 0; stage <= 2; ++stage) {
        OnParents p;
        p.enter();
        if (stage >= 1) ASSERT_TRUE(p.h.until([&] { return p.find("backGround") != nullptr; }, 120));
        // Should both arrive together, stage 1 would only repeat stage 2, so the test fails openly
        // instead of passing without having tried it.
        if (stage == 1 && p.built()) GTEST_FAIL() << "the atlas arrived with the background; stage 1 is not reached";
        if (stage == 2) ASSERT_TRUE(p.h.until([&] { return p.built(); }));
        // Switches directly instead of tapping home, so leaving works the same way before anything
        // has been built.
        p.h.game().changeState(Game::MAP);
        p.h.frames(30);  // every load in flight has had time to arrive
        EXPECT_EQ(p.h.game().whichScreenMI, Game::MAP) << stage;
        for (const char* name : {"Parents_Screen", "backGround", "title", "lines", "ButtonShare", "buttonMemory",
                                 "buttonThinking", "buttonToddler", "buttonWordSquare"})
            EXPECT_EQ(p.find(name), nullptr) << name << " after leaving at stage " << stage;
        // On the map no state object is current, so null here shows that the parents' screen was
        // let go.
        EXPECT_EQ(p.h.game().current_state, nullptr);
    }
}

// Runs both ways out in separate games, first the home button and then the back key; they must end
// alike, on the map with the buttons gone.
TEST(ParentsScreen, HomeAndBackKeyLeadBackToTheMap) {
    for (bool backKey : {false, true}) {
        OnParents p;
        p.enter();
        ASSERT_TRUE(p.h.until([&] { return p.built(); }));
        ASSERT_TRUE(p.h.game().home->visible);
        if (backKey) p.h.engine().stage.onBackKey();
        else p.tap("home");
        p.h.frames(2);
        EXPECT_EQ(p.h.game().whichScreenMI, Game::MAP);
        EXPECT_EQ(p.find("ButtonShare"), nullptr);
    }
}

}  // namespace
