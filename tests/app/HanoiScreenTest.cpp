// The Towers of Hanoi on the headless platform: the help until a first win, dragging disks by
// touch with the poles' opacities, refusals, one lifted disk at a time, plus and minus, and a win
// with its record, alert and the next tower, however the alert is closed.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "Objects/SaveRetriveLocalStorage.h"
#include "states/Hanoi.h"
#include "support/HeadlessGame.h"

namespace {

using P = engine::TouchPhase;

struct OnHanoi {
    HeadlessGame h;
    OnHanoi() {
        EXPECT_TRUE(h.startedOnTheMap());
        open();
    }
    void open() {
        h.game().changeState(Game::MENU_STATE);
        h.game().changeState(Game::HANOI);
        EXPECT_TRUE(h.until([&] { return screen() && screen()->count(); }));
    }
    Hanoi* screen() { return dynamic_cast<Hanoi*>(h.game().current_state); }
    const HanoiRules::Layout& l() { return screen()->layout(); }
    float over(int pole) { return l().baseX[size_t(pole)] + l().baseW / 2; }
    // A finger down over pole `from`, dragged in steps to pole `to`, lifted there.
    void drag(int from, int to, int id = 1) {
        auto& st = h.engine().stage;
        const float y = 0.4f * float(h.game().stageH), a = over(from), b = over(to);
        st.touch(id, P::Began, {a, y});
        h.frames(1);
        for (int i = 1; i <= 12; ++i) {
            st.touch(id, P::Moved, {a + (b - a) * float(i) / 12, y});
            h.frames(1);
        }
        st.touch(id, P::Ended, {b, y});
        h.frames(1);
    }
    void tap(const std::string& name) {
        auto* n = screen()->childByName(name);
        ASSERT_NE(n, nullptr) << name;
        const auto b = n->stageBounds();
        h.engine().stage.touch(1, P::Began, {b.x + b.w / 2, b.y + b.h / 2});
        h.frames(1);
        h.engine().stage.touch(1, P::Ended, {b.x + b.w / 2, b.y + b.h / 2});
        h.frames(1);
    }
    // The disk images agree with the rules' stacks and stand where the layout puts them.
    void expectDisksInPlace() {
        for (int p = 0; p < HanoiRules::kPoles; ++p) {
            const auto& ranks = screen()->rules.disks[size_t(p)];
            const auto& images = screen()->diskImages()[size_t(p)];
            ASSERT_EQ(ranks.size(), images.size()) << "pole " << p;
            for (size_t i = 0; i < ranks.size(); ++i) {
                EXPECT_EQ(images[i]->textureName(), std::to_string(ranks[i]));
                EXPECT_FLOAT_EQ(images[i]->x, l().diskX(p));
                EXPECT_FLOAT_EQ(images[i]->y, l().diskY(int(i)));
            }
        }
    }
    void solve(int n) {
        std::function<void(int, int, int, int)> go = [&](int k, int from, int to, int via) {
            if (k == 0) return;
            go(k - 1, from, via, to);
            drag(from, to);
            go(k - 1, via, to, from);
        };
        go(n, 0, 2, 1);
    }
};

}  // namespace

TEST(HanoiScreen, HelpUntilTheFirstWin) {
    OnHanoi s;
    const auto* a = s.h.engine().alerts.top();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->title, "כיצד לשחק...");
    EXPECT_EQ(a->message,
              "מטרת המשחק היא להעביר את כל הדיסקיות לעמוד אחר. \n\nישנו רק חוק אחד- לא ניתן להניח דיסקית גדולה על "
              "דיסקית קטנה.");
    EXPECT_EQ(a->buttons, std::vector<std::string>{"OK"});
    s.h.engine().alerts.press(0);
    s.h.frames(1);
    EXPECT_EQ(s.screen()->count()->text, "3");
    EXPECT_EQ(s.screen()->count()->fontName, "Verdana");
    s.expectDisksInPlace();
    s.open();
    ASSERT_NE(s.h.engine().alerts.top(), nullptr) << "not solved yet: the help again";
    s.h.engine().alerts.press(0);
    s.h.frames(1);
    s.solve(3);
    s.h.engine().alerts.press(0);  // the win
    s.h.frames(1);
    s.open();
    EXPECT_EQ(s.h.engine().alerts.top(), nullptr);
    EXPECT_EQ(s.screen()->count()->text, "3") << "the count is not stored";
}

TEST(HanoiScreen, DragsMoveRefuseAndLightThePoles) {
    OnHanoi s;
    s.h.engine().alerts.press(0);
    s.h.frames(1);
    for (int p = 0; p < 3; ++p) EXPECT_FLOAT_EQ(s.screen()->pole(p)->alpha, 0.2f);

    // Down on an empty pole: nothing lifts, its drag and release do nothing.
    s.drag(2, 0);
    EXPECT_EQ(s.screen()->rules.disks[0].size(), 3u);
    s.expectDisksInPlace();

    // Mid-drag the disk is raised, its left edge under the finger, the target pole lit.
    auto& st = s.h.engine().stage;
    const float y = 300;
    st.touch(1, P::Began, {s.over(0), y});
    const float x = s.over(0) + s.l().boxW + 5;
    st.touch(1, P::Moved, {x, y});
    auto* top = s.screen()->diskImages()[0].back();
    EXPECT_FLOAT_EQ(top->y, s.l().liftedY);
    EXPECT_FLOAT_EQ(top->x, x);
    EXPECT_FLOAT_EQ(s.screen()->pole(1)->alpha, 1);
    EXPECT_FLOAT_EQ(s.screen()->pole(0)->alpha, 0.5f);
    // A second finger lifts nothing while a disk is in the air.
    st.touch(2, P::Began, {s.over(2), y});
    st.touch(2, P::Ended, {s.over(2), y});
    st.touch(1, P::Ended, {x, y});
    s.h.frames(1);
    EXPECT_EQ(s.screen()->rules.disks[1], std::vector<int>{3});
    for (int p = 0; p < 3; ++p) EXPECT_FLOAT_EQ(s.screen()->pole(p)->alpha, 0.5f);
    s.expectDisksInPlace();

    // Disk 2 onto the smaller 3: refused, back on the left.
    s.drag(0, 1);
    EXPECT_EQ(s.screen()->rules.disks[0], (std::vector<int>{1, 2}));
    s.expectDisksInPlace();
    // Released over its own pole: back in its place.
    s.drag(1, 1);
    EXPECT_EQ(s.screen()->rules.disks[1], std::vector<int>{3});
    s.expectDisksInPlace();
    EXPECT_EQ(s.h.engine().alerts.top(), nullptr);
}

TEST(HanoiScreen, PlusAndMinusRestartTheTowerWithinThreeToNine) {
    OnHanoi s;
    s.h.engine().alerts.press(0);
    s.drag(0, 2);
    s.tap("minus");  // at 3 already: the count stays, the tower starts again
    EXPECT_EQ(s.screen()->count()->text, "3");
    EXPECT_EQ(s.screen()->rules.disks[0].size(), 3u);
    s.expectDisksInPlace();
    for (int i = 0; i < 8; ++i) s.tap("plus");
    EXPECT_EQ(s.screen()->count()->text, "9");
    EXPECT_EQ(s.screen()->rules.disks[0], (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    s.expectDisksInPlace();
    s.tap("minus");
    EXPECT_EQ(s.screen()->count()->text, "8");
    EXPECT_EQ(s.screen()->diskImages()[0].size(), 8u);
}

TEST(HanoiScreen, AWinStoresRaisesTheCountAndTheAlertSetsUpTheNextTower) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "closed by its button" : "closed by the back key");
        OnHanoi s;
        s.h.engine().alerts.press(0);
        s.h.frames(1);
        EXPECT_EQ(s.h.game().rt->readObject(Hanoi::kPlayedKey), -1);
        s.h.engine().audio.takePlayed();
        s.solve(3);
        s.h.frames(1);
        // Each disk set down knocks softly (the last one's knock gives way to the jingle).
        const auto heard = s.h.engine().audio.takePlayed();
        EXPECT_GE(std::count(heard.begin(), heard.end(), "hanoi/move"), 6) << testing::PrintToString(heard);
        EXPECT_EQ(heard.back(), "hanoi/win");
        EXPECT_EQ(s.h.game().rt->readObject(Hanoi::kPlayedKey), 99);
        EXPECT_EQ(s.screen()->count()->text, "4");
        const auto* a = s.h.engine().alerts.top();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->title, "יפה מאוד!");
        EXPECT_EQ(a->message, " פתרתם את חידת הנוי ברמה- 3");
        EXPECT_EQ(a->buttons, std::vector<std::string>{"המשיכו לרמה הבאה"});
        // Until the alert closes the solved tower stays put.
        s.drag(2, 0);
        EXPECT_EQ(s.screen()->rules.disks[2].size(), 3u);
        if (byButton) s.h.engine().alerts.press(0);
        else s.h.platform().backKey();
        s.h.frames(2);
        EXPECT_EQ(s.h.game().whichScreenMI, Game::HANOI);
        EXPECT_EQ(s.screen()->rules.disks[0], (std::vector<int>{1, 2, 3, 4}));
        s.expectDisksInPlace();
    }
}

TEST(HanoiScreen, NineDisksSolvedKeepNine) {
    OnHanoi s;
    s.h.engine().alerts.press(0);
    for (int i = 0; i < 6; ++i) s.tap("plus");
    s.solve(9);
    const auto* a = s.h.engine().alerts.top();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->message, " פתרתם את חידת הנוי ברמה- 9");
    EXPECT_EQ(s.screen()->count()->text, "9");
}
