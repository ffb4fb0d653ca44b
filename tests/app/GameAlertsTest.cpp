// The shell's alerts closed without a button (the back key): a one-button alert still runs its
// callback, so a screen waiting on it goes on; a two-button alert runs neither action.
#include <gtest/gtest.h>

#include "support/HeadlessGame.h"

namespace {

struct OnTheMap {
    HeadlessGame h;
    OnTheMap() {
        EXPECT_TRUE(h.startedOnTheMap());
    }
};

}  // namespace

TEST(GameAlerts, ClosedByTheBackKeyTheOneButtonCallbackStillRuns) {
    OnTheMap m;
    int closed = 0, backs = 0;
    auto previous = m.h.engine().stage.onBackKey;
    m.h.engine().stage.onBackKey = [&] { return ++backs, true; };
    m.h.game().showSimpleAlert("כיצד לשחק...", "הודעה", "OK", [&] { ++closed; });
    m.h.platform().backKey();
    EXPECT_EQ(m.h.engine().alerts.top(), nullptr);
    EXPECT_EQ(backs, 0) << "the key went to the alert, not to the screen";
    m.h.frames(1);
    EXPECT_EQ(closed, 1);
    m.h.platform().backKey();  // no alert left: the screen's turn
    EXPECT_EQ(backs, 1);
    m.h.engine().stage.onBackKey = previous;
}

TEST(GameAlerts, ClosedByTheBackKeyATwoButtonAlertRunsNeitherAction) {
    OnTheMap m;
    int first = 0, second = 0;
    m.h.game().showAlertWithOptions("title", "message", "a", [&] { ++first; }, "b", [&] { ++second; });
    m.h.platform().backKey();
    m.h.frames(1);
    EXPECT_EQ(m.h.engine().alerts.top(), nullptr);
    EXPECT_EQ(first + second, 0);
    // Its buttons still run their own.
    m.h.game().showAlertWithOptions("title", "message", "a", [&] { ++first; }, "b", [&] { ++second; });
    m.h.engine().alerts.press(1);
    m.h.frames(1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}
