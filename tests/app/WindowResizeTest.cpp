// The whole game in a window (SDL's dummy video driver): resizing the window or going full screen
// keeps the stage as it was built, the screen in front and its state; touches in the new window
// still land where the child sees them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Launcher.h"
#include "MainP/Game.h"
#include "engine/WindowedPlatform.h"
#include "Objects/MapElementStep.h"
#include "states/Map.h"
#include "states/readLetters.h"

namespace {

struct InAWindow {
    std::string dir;
    std::unique_ptr<engine::WindowedPlatform> platform;
    std::unique_ptr<Launcher> launcher;
    engine::Options options;

    InAWindow() {
        char tmpl[] = "/tmp/otipele-window-XXXXXX";
        dir = mkdtemp(tmpl);
        options.dataDir = dir;
        const char* assets = std::getenv("OTIPELE_ASSETS");
        options.assetsDir = assets ? assets : ".";
        options.width = 1280, options.height = 720;
        std::string error;
        platform = engine::WindowedPlatform::create(options, error);
        if (!platform) return;
        launcher = std::make_unique<Launcher>(platform->engine());
    }
    ~InAWindow() {
        launcher.reset();
        platform.reset();
        std::filesystem::remove_all(dir);
    }
    Game& game() { return launcher->game(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) platform->frame(1.0 / 60);
    }
    template <class Pred>
    bool until(Pred pred, int max = 900) {
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            frames(1);
        }
        return pred();
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(platform->window(), w, h);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = w, e.window.data2 = h;
        platform->handle(e);
        frames(2);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        platform->handle(e);
        frames(2);
    }
    // A click at the window pixel that shows stage point p, in a window letterboxing the stage.
    void clickStage(engine::Point p) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(platform->window(), &ww, &wh);
        const double s = std::min(double(ww) / options.width, double(wh) / options.height);
        const double bx = (ww - options.width * s) / 2, by = (wh - options.height * s) / 2;
        SDL_Event c{};
        c.type = SDL_MOUSEBUTTONDOWN;
        c.button.button = SDL_BUTTON_LEFT;
        c.button.x = int(std::lround(bx + p.x * s)), c.button.y = int(std::lround(by + p.y * s));
        platform->handle(c);
        frames(1);
        c.type = SDL_MOUSEBUTTONUP;
        platform->handle(c);
        frames(1);
    }
};

engine::Point centre(const engine::Node& n) {
    const auto b = n.stageBounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
}

TEST(WindowResize, TheMapAndTheFootballGameGoOnThroughResizesAndFullScreen) {
    InAWindow w;
    if (!w.platform) GTEST_SKIP() << "no window";
    ASSERT_TRUE(w.until([&] { return w.game().home != nullptr && w.game().map_state; }));
    if (w.platform->alerts().top()) w.platform->alerts().press(0);
    w.frames(2);
    auto& stage = w.platform->engine().stage;

    // On the map: a narrow window, then full screen; the stage and the map are as they were.
    Map& map = *w.game().map_state;
    const int level = map.levelNow;
    const engine::Point bubble = centre(*map.mapEl[size_t(level)]);
    w.resize(800, 600);
    w.key(SDLK_F11);
    EXPECT_TRUE(w.platform->fullscreen());
    EXPECT_EQ(stage.width(), 1280);
    EXPECT_EQ(stage.height(), 720);
    EXPECT_EQ(w.game().whichScreenMI, Game::MAP);
    EXPECT_EQ(map.levelNow, level);
    EXPECT_EQ(centre(*map.mapEl[size_t(level)]).x, bubble.x);
    w.key(SDLK_F11);
    EXPECT_FALSE(w.platform->fullscreen());
    w.resize(1000, 900);  // taller than the stage's shape: bars above and below

    // The current bubble, clicked where the resized window shows it, opens the menu.
    w.clickStage(bubble);
    EXPECT_EQ(w.game().whichScreenMI, Game::MENU_STATE);

    // The football game mid-round: same screen object, same letter, same goals through a resize.
    w.game().changeState(Game::READlETTERS);
    auto* football = dynamic_cast<readLetters*>(w.game().current_state);
    ASSERT_NE(football, nullptr);
    ASSERT_TRUE(w.until([&] { return football->ready(); }));
    const int letter = football->rules().theOneLetter;
    const int coins = w.game().ledger.numberOfCoins();
    w.resize(2400, 1080);
    w.key(SDLK_F11);
    w.resize(640, 480);
    EXPECT_EQ(w.game().current_state, football) << "not rebuilt";
    EXPECT_EQ(w.game().whichScreenMI, Game::READlETTERS);
    EXPECT_EQ(football->rules().theOneLetter, letter);
    EXPECT_EQ(w.game().ledger.numberOfCoins(), coins);
    // Home, clicked in the small window, leads back to the games menu.
    w.clickStage(centre(*w.game().home));
    EXPECT_TRUE(w.until([&] { return w.game().whichScreenMI == Game::MENU_STATE; }, 120));
}

}  // namespace
