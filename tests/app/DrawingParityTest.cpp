// Every screen a child meets, drawn as the game draws it on a software renderer (only the damaged
// rectangles, each scaled picture from its scaled copy), must look as a plain full redraw of the
// same frame (every picture scaled as it is drawn, as a GPU does): the same colour and opacity
// everywhere, with room only for the one-pixel shifts of sampling at a picture's edges. The screens
// of the review sheet, the reward overlay over each game, the brick breaker's question board and
// each game played for a while (pieces dimmed, faded, moving), frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/HeadlessPlatform.h"
#include "engine/PngFile.h"
#include "engine/Renderer.h"
#include "Objects/questionBoard.h"
#include "states/BreakingBreaks.h"
#include "states/CoinGameScreen.h"
#include "states/Map.h"
#include "support/BricksQuestion.h"
#include "support/HeadlessGame.h"

namespace {

// Sampling may move an edge by a pixel or two (SDL's own scaled drawing cuts a picture's place to
// whole pixels) and round a channel a step or two; a colour or an opacity gone wrong changes
// whole areas by far more.
constexpr int kNear = 2, kChannelSlack = 6;
// An unlike line up to this many pixels either side of an edge is sampling; wider is an area.
constexpr int kEdge = 2;

struct Mismatch {
    long pixels = 0;     // unlike pixels inside an unlike area (not on a thin edge)
    int x = -1, y = -1;  // the first one
};

// Marks the pixels of `a` outside what sampling `b` could give there: on some channel, beyond the
// lowest to highest value `b` has within kNear pixels, by more than kChannelSlack. Linear sampling
// falls between its neighbours; a colour or opacity gone wrong leaves that range in a flat area.
void markUnlike(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int w, int h,
                std::vector<char>& unlike) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = &a[(size_t(y) * w + x) * 4];
            bool inside = true;
            for (int c = 0; c < 4 && inside; ++c) {
                int lo = 255, hi = 0;
                for (int qy = std::max(0, y - kNear); qy <= std::min(h - 1, y + kNear); ++qy)
                    for (int qx = std::max(0, x - kNear); qx <= std::min(w - 1, x + kNear); ++qx) {
                        const int v = b[(size_t(qy) * w + qx) * 4 + c];
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                inside = p[c] >= lo - kChannelSlack && p[c] <= hi + kChannelSlack;
            }
            if (!inside) unlike[size_t(y) * w + x] = 1;
        }
}

// The unlike pixels with only unlike pixels within kEdge: an area, where an edge sampled a pixel
// or two apart leaves only a thin line.
Mismatch unlikeAreas(const std::vector<char>& unlike, int w, int h) {
    Mismatch m;
    for (int y = kEdge; y + kEdge < h; ++y)
        for (int x = kEdge; x + kEdge < w; ++x) {
            bool all = true;
            for (int dy = -kEdge; dy <= kEdge && all; ++dy)
                for (int dx = -kEdge; dx <= kEdge && all; ++dx) all = unlike[size_t(y + dy) * w + x + dx];
            if (!all) continue;
            if (m.pixels++ == 0) m.x = x, m.y = y;
        }
    return m;
}

struct Drawn {
    HeadlessGame h;
    engine::Renderer& r = dynamic_cast<engine::HeadlessPlatform&>(h.platform()).renderer();
    std::mt19937 rng{11};

    // Frames as a window runs them: each drawn where it changed.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            h.frames(1);
            r.draw(h.engine().stage);
        }
    }
    std::vector<unsigned char> pixels(int& w, int& ht) {
        std::vector<unsigned char> rgba;
        EXPECT_TRUE(r.readPixels(rgba, w, ht));
        return rgba;
    }
    // The picture drawn so far against the plain redraw of the same frame; then the picture is
    // drawn afresh the usual way, so the frames after start from what the game itself draws.
    // With OTIPELE_PARITY_SHOTS set, the two pictures of a check that fails go there as PNG files,
    // and a third with the unlike pixels in red.
    Mismatch check(const std::string& what) {
        int w = 0, ht = 0;
        const auto fast = pixels(w, ht);
        r.fullRedraw = true;
        r.scaledCopies = false;
        r.draw(h.engine().stage);
        r.fullRedraw = false;
        r.scaledCopies = true;
        const auto plain = pixels(w, ht);
        r.invalidate();
        r.draw(h.engine().stage);
        std::vector<char> unlike(size_t(w) * ht, 0);
        markUnlike(fast, plain, w, ht, unlike);
        markUnlike(plain, fast, w, ht, unlike);
        const Mismatch m = unlikeAreas(unlike, w, ht);
        if (const char* dir = std::getenv("OTIPELE_PARITY_SHOTS"); dir && m.pixels) {
            auto marks = plain;
            for (size_t i = 0; i < unlike.size(); ++i)
                if (unlike[i]) marks[i * 4] = 255, marks[i * 4 + 1] = marks[i * 4 + 2] = 0, marks[i * 4 + 3] = 255;
            std::string name = std::to_string(h.game().whichScreenMI) + "-" + what;
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
            engine::writePng(std::string(dir) + "/" + name + "-fast.png", fast, w, ht);
            engine::writePng(std::string(dir) + "/" + name + "-plain.png", plain, w, ht);
            engine::writePng(std::string(dir) + "/" + name + "-unlike.png", marks, w, ht);
        }
        return m;
    }
    Istate* screen() { return h.game().current_state; }
    engine::Node* screenNode() { return dynamic_cast<engine::Node*>(screen()); }
    void open(int id) {
        h.game().changeState(Game::MENU_STATE);
        play(2);
        h.game().changeState(id);
        play(150);
        if (h.engine().alerts.top()) h.engine().alerts.press(0);  // a puzzle's how-to-play
        play(20);
    }
    // A child's turn: a tap, or a short drag, on something touchable of the screen.
    void touchSomething() {
        std::vector<engine::Node*> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n->visible || n->alpha <= 0) return;
            if (n->touchable && n->width() > 0 && n->height() > 0) found.push_back(n);
            for (int i = 0; i < n->numChildren(); ++i) walk(n->childAt(i));
        };
        if (auto* s = screenNode()) walk(s);
        if (found.empty()) return;
        const auto b = found[rng() % found.size()]->stageBounds();
        engine::Point p{b.x + b.w / 2, b.y + b.h / 2};
        auto& stage = h.engine().stage;
        stage.touch(1, engine::TouchPhase::Began, p);
        play(1);
        if (rng() % 2) {
            for (int k = 0; k < 6; ++k) {
                p.x += float(int(rng() % 41) - 20), p.y += float(int(rng() % 41) - 20);
                stage.touch(1, engine::TouchPhase::Moved, p);
                play(1);
            }
        }
        stage.touch(1, engine::TouchPhase::Ended, p);
        play(1);
    }
};

#define EXPECT_DRAWN_ALIKE(d, what)                                                                          \
    do {                                                                                                     \
        const Mismatch m = (d).check(what);                                                                      \
        EXPECT_EQ(m.pixels, 0) << (what) << ": first unlike pixel at (" << m.x << ", " << m.y << ")";        \
    } while (0)

// The screens of the review sheet, the menu and the map with its character chooser.
const std::vector<int> kScreens = {Game::READlETTERS, Game::MAZE,         Game::ICE,         Game::UNDERWATER,
                                   Game::GREETINGCARD, Game::BREAKINGBREAKS, Game::MONSTERS, Game::SALAT,
                                   Game::SENTENCES,   Game::SCREENPARENTS,  Game::STAMPS,      Game::SLIDEPUZZLE,
                                   Game::AA2048,      Game::PEGSOLITARE,    Game::HANOI};

TEST(DrawingParity, TheMapTheMenuAndTheChooser) {
    Drawn d;
    ASSERT_TRUE(d.h.startedOnTheMap());
    d.play(40);
    EXPECT_DRAWN_ALIKE(d, "map");
    d.h.game().changeState(Game::MENU_STATE);
    d.play(40);
    EXPECT_DRAWN_ALIKE(d, "menu");
    d.h.game().changeState(Game::MAP);
    d.play(30);
    ASSERT_NE(d.h.game().map_state, nullptr);
    d.h.game().map_state->chooseCharacter();
    d.play(40);
    EXPECT_DRAWN_ALIKE(d, "chooser");
}

// Each screen as it opens, then played for a while and checked as it goes, then (a game paying
// coins) under its reward overlay.
TEST(DrawingParity, EveryScreenOpenInPlayAndUnderTheOverlay) {
    for (int id : kScreens) {
        SCOPED_TRACE("screen " + std::to_string(id));
        Drawn d;
        ASSERT_TRUE(d.h.startedOnTheMap());
        d.open(id);
        EXPECT_DRAWN_ALIKE(d, "opened");
        for (int turn = 0; turn < 12; ++turn) {
            if (d.h.game().whichScreenMI != id) break;  // a turn may lead out of it
            d.touchSomething();
            d.play(int(d.rng() % 40));
            if (turn % 3 == 2) EXPECT_DRAWN_ALIKE(d, "in play, turn " + std::to_string(turn));
        }
        if (auto* coins = dynamic_cast<CoinGameScreen*>(d.screen()); coins && d.h.game().whichScreenMI == id) {
            coins->comeBackFromInter();
            d.play(60);
            EXPECT_DRAWN_ALIKE(d, "reward overlay");
        }
    }
}

// The brick breaker's question: the board over the dimmed bricks, as it opens and settled.
TEST(DrawingParity, TheQuestionBoardOverTheDimmedBricks) {
    Drawn d;
    ASSERT_TRUE(d.h.startedOnTheMap());
    d.open(Game::BREAKINGBREAKS);
    auto bb = [&] { return dynamic_cast<BreakingBreaks*>(d.screen()); };
    ASSERT_TRUE(d.h.until([&] { return bb() && bb()->questionB && bb()->questionB->ready(); }));
    d.play(10);
    aimAtQuestion(bb()->rules);
    ASSERT_TRUE(d.h.until([&] { return bb()->questionB->visible; }, 60));
    d.play(2);
    EXPECT_DRAWN_ALIKE(d, "question opening");
    d.play(60);
    EXPECT_DRAWN_ALIKE(d, "question settled");
}

}  // namespace
