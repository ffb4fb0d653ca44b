// The title plate over the games menu at every screen shape: the share of the width it is drawn
// at on an ordinary screen, but never up against the top edge on a wide one, and never squashed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MainP/Game.h"
#include "Objects/Tittle.h"
#include "engine/RecordStore.h"
#include "states/Menu.h"
#include "support/HeadlessGame.h"

namespace {

class SizedGame : public HeadlessGame {
public:
    SizedGame(int w, int h) : HeadlessGame(Unstarted{}, "", "/tmp/otipele-shape-XXXXXX", 5) {
        engine::RecordStore(dataDir()).write("volumeFirstTime", engine::Value(1));
        options.width = w, options.height = h;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        start(assets ? assets : ".");
    }
};

TEST(TitlePlate, ClearsTheTopEdgeAtEveryShapeAndKeepsItsShape) {
    struct Case {
        int w, h;
        bool fullWidth;  // drawn at its ordinary share of the width
    } cases[] = {{800, 480, true}, {1024, 768, true}, {1280, 720, true}, {1280, 1024, true},
                 {2400, 1080, false}, {2960, 1440, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SizedGame g(c.w, c.h);
        ASSERT_TRUE(g.until([&] { return g.game().home != nullptr; }));
        g.game().changeState(Game::MENU_STATE);
        g.frames(2);
        ASSERT_NE(g.game().Menu_state, nullptr);
        const Tittle* t = g.game().Menu_state->tittle;
        ASSERT_NE(t, nullptr);
        const auto b = t->stageBounds();
        EXPECT_GE(b.y, 0.015f * float(c.h) - 1) << "room above the plate";
        EXPECT_NEAR(b.x + b.w / 2, float(c.w) / 2, 1) << "centred";
        if (c.fullWidth) EXPECT_NEAR(b.w, 0.3f * float(c.w), 2);
        else EXPECT_LT(b.w, 0.3f * float(c.w) - 2);
    }
}

}  // namespace
