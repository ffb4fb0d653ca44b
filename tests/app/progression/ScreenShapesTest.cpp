// Windows over the map at every screen shape: the menu's title plate takes its share of the width
// on an ordinary screen but never reaches the top edge on a wide one; the chooser's cards keep
// their shape instead of turning into slivers (5:4) or squat tiles (20:9).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MainP/Game.h"
#include "Objects/ChooseCharacter.h"
#include "Objects/CollectWinning.h"
#include "Objects/Present.h"
#include "Objects/Tittle.h"
#include "Objects/closeCharacter.h"
#include "Objects/openCharacter.h"
#include "engine/RecordStore.h"
#include "states/Map.h"
#include "states/Menu.h"
#include "support/HeadlessGame.h"

namespace {

// Hands the base an Unstarted marker, so the data directory exists while the game has not begun;
// the stored record and stage size can then be set before start().
class SizedGame : public HeadlessGame {
public:
    SizedGame(int w, int h) : HeadlessGame(Unstarted{}, "", "/tmp/otipele-shape-XXXXXX", 5) {
        engine::RecordStore(dataDir()).write("volumeFirstTime", engine::Value(1));
        options.width = w, options.height = h;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        // Assets come from OTIPELE_ASSETS when it is set, otherwise from the working directory.
        start(assets ? assets : ".");
    }
};

TEST(RewardOverlay, StaysWholeWithItsPresentOnItsPanelAtEveryShape) {
    for (auto [w, h] : {std::pair{800, 480}, {1024, 768}, {1280, 720}, {1280, 1024}, {2400, 1080}, {2960, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SizedGame g(w, h);
        // A failed ASSERT leaves the whole test, not just this shape, so the shapes after it are
        // not tried.
        ASSERT_TRUE(g.until([&] { return g.game().home != nullptr && g.game().map_state && g.game().map_state->character; }));
        // Counting has to start before the 12 coins are earned, because the overlay shows coins
        // won since that baseline. No coin game is entered here, so no badge sets it.
        g.game().ledger.startCounting();
        g.game().ledger.earn(12);
        g.game().collect->showFor(nullptr);
        const engine::Rect stage{0, 0, float(w), float(h)};
        // Half a pixel of slack on each side absorbs rounding: on an 800-wide stage a right edge
        // at 800.4 passes and one at 800.6 fails.
        auto inside = [](const engine::Rect& a, const engine::Rect& b) {
            return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.w <= b.x + b.w + 0.5f && a.y + a.h <= b.y + b.h + 0.5f;
        };
        engine::Rect panel;
        for (auto& c : g.game().collect->children())
            if (c->textureName() == "windowText") panel = c->stageBounds();
        ASSERT_GT(panel.w, 0);
        for (auto& c : g.game().collect->children())
            if (c->visible) EXPECT_TRUE(inside(c->stageBounds(), stage)) << c->name << " " << c->textureName();
        // The present slides while it waits, so one look is not enough. Ten passes of ten frames
        // sample it after 10, 20 and so on up to 100 frames; the printed frame number is the count
        // before each pass.
        for (int frame = 0; frame < 100; frame += 10) {
            g.frames(10);
            EXPECT_TRUE(inside(g.game().collect->present->stageBounds(), panel)) << "frame " << frame;
        }
        // For the review sheet (tools/review_sheet.sh puts the other screens beside it).
        const auto dir = std::string(std::getenv("OTIPELE_ASSETS") ? std::getenv("OTIPELE_ASSETS") : ".") +
                         "/shots/review/" + std::to_string(w) + "x" + std::to_string(h);
        // Makes the missing parent folders too, and does nothing when a former run has left them
        // there.
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(g.shot(dir + "/30-overlay.png"));
    }
}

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
        // The gap grows with the height: at 1080 it is 16.2 pixels, and the one pixel of slack
        // lets 15.2 pass.
        EXPECT_GE(b.y, 0.015f * float(c.h) - 1) << "room above the plate";
        EXPECT_NEAR(b.x + b.w / 2, float(c.w) / 2, 1) << "centred";
        // At 1280 wide the ordinary plate is 384 pixels, give or take 2. At 2400 the same share
        // would be 720, so a plate that gave way to the height must be narrower than 718.
        if (c.fullWidth) EXPECT_NEAR(b.w, 0.3f * float(c.w), 2);
        else EXPECT_LT(b.w, 0.3f * float(c.w) - 2);
    }
}

TEST(ChooserCards, KeepTheirShapeAndStayInTheirWindowAtEveryShape) {
    for (auto [w, h] : {std::pair{800, 480}, {1024, 768}, {1280, 720}, {1280, 1024}, {2400, 1080}, {2960, 1440}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SizedGame g(w, h);
        ASSERT_TRUE(g.until([&] { return g.game().home != nullptr && g.game().map_state && g.game().map_state->character; }));
        g.game().map_state->chooseCharacter();
        g.frames(2);
        const ChooseCharacter* c = g.game().map_state->chooseC;
        ASSERT_NE(c, nullptr);
        EXPECT_NEAR(c->cardH / c->cardW, ChooseCharacter::kCardShape, 0.01f);
        // Eight cards in two rows of four, none overlapping, all in the stage.
        std::vector<engine::Rect> cards;
        // Open and closed cards live in two lists. Empty slots are skipped in both, and a closed
        // card counts only while visible, so the total of eight covers what is on show.
        for (const auto* o : c->openCards)
            if (o) cards.push_back(o->stageBounds());
        for (const auto* o : c->closeCards)
            if (o && o->visible) cards.push_back(o->stageBounds());
        EXPECT_EQ(cards.size(), 8u);
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_GE(cards[i].x, 0);
            EXPECT_LE(cards[i].right(), float(w));
            EXPECT_LE(cards[i].bottom(), float(h));
            // Starting at i + 1 compares each pair once, 28 pairs for eight cards.
            for (size_t j = i + 1; j < cards.size(); ++j) {
                // Two cards are apart when one ends before the other begins, on either axis. The
                // half pixel lets neighbours touch after rounding.
                const bool apart = cards[i].right() <= cards[j].x + 0.5f || cards[j].right() <= cards[i].x + 0.5f ||
                                   cards[i].bottom() <= cards[j].y + 0.5f || cards[j].bottom() <= cards[i].y + 0.5f;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
}

}  // namespace
