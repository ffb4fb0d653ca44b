#include "states/Menu.h"

#include <utility>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/ProgressRules.h"
#include "Objects/Tittle.h"
#include "Objects/WindowFrame.h"
#include "managers/PlayGenericSound.h"
#include "states/Map.h"

namespace {
constexpr double kFadeSeconds = 0.3;
constexpr float kButtonRatio = 0.74643f;       // large button height / width
constexpr float kButtonRatioByHeight = 1.2977f;  // width / height when the window fixes the height

// Kept for the whole run: the shell makes it itself.
const bool registered = ScreenRegistry::addKept({
    .id = Game::MENU_STATE,
    .backgroundLoop = "backSound",
    .home = ScreenCard::Home::None,
});

// The layout: the large buttons fill the grid row by row from the top left; the brain puzzles'
// small ones stand under their banner, left to right. Where each leads is on its screen's card.
struct Slot {
    const char* picture;
    engine::Button* Menu::*button = nullptr;  // the member that names it, where one does
};
constexpr Slot kLarge[] = {
    {"gameButtonFootball", &Menu::footBall},   {"gameButtonIce", &Menu::ice},    {"gameSalat", &Menu::salat},
    {"gameButtonUnderWater", &Menu::underWaterB}, {"gameButtonMaze", &Menu::maze}, {"gameButtonBlock", &Menu::block},
    {"gameStory", &Menu::sentence},
};
constexpr Slot kSmall[] = {
    {"hanoi", &Menu::hanoi}, {"2048", &Menu::a2048}, {"slidePuzzle", &Menu::slidePuzzle}, {"pegSolitare", &Menu::pegSolitare},
};
}  // namespace

std::vector<std::string> Menu::buttonPictures() {
    std::vector<std::string> pictures;
    for (const auto& s : kLarge) pictures.push_back(s.picture);
    for (const auto& s : kSmall) pictures.push_back(s.picture);
    return pictures;
}

int Menu::screenOf(const std::string& button) { return ScreenRegistry::forMenuButton(button); }

Menu::Menu(Game& g) : game(&g) {
    name = "menu";
    const float W = float(g.stageW), H = float(g.stageH);
    const float windowW = 0.77f * W, windowH = 0.82f * H, windowTop = 0.08f * H;
    const float windowX = (W - windowW) / 2;

    // Three columns and three rows below the title; the buttons keep their shape and take the
    // most room the grid cell allows.
    const float gridX = windowX + 0.07f * windowW, gridW = 0.86f * windowW;
    const float gridY = windowTop + 0.12f * windowH, gridH = 0.83f * windowH;
    const float colPitch = gridW / 3, rowPitch = gridH / 3;
    buttonW = 0.9f * colPitch;
    buttonH = kButtonRatio * buttonW;
    if (buttonH > 0.9f * rowPitch) {
        buttonH = 0.9f * rowPitch;
        buttonW = kButtonRatioByHeight * buttonH;
    }

    g.home->visible = false;
    g.whichScreenMI = Game::MENU_STATE;

    tittle = WindowFrame::add(*this, g, windowX, windowTop, windowW, windowH, "קחשמ רחב", 0.01f, "exitMenu",
                              [this] { mini(); })
                 .title;

    auto cell = [&](int col, int row) {
        return engine::Point{gridX + col * colPitch + (colPitch - buttonW) / 2,
                             gridY + row * rowPitch + (rowPitch - buttonH) / 2};
    };
    auto place = [this](const Slot& slot, float x, float y, float w, float h) {
        auto* b = gameButton(slot.picture, x, y, w, h);
        if (slot.button) this->*slot.button = b;
    };
    for (int i = 0; i < int(std::size(kLarge)); ++i) {
        const auto p = cell(i % 3, i / 3);
        place(kLarge[i], p.x, p.y, buttonW, buttonH);
    }

    // The brain puzzles share the last row's second and third cells: a banner, and under it
    // four square buttons half a large button wide.
    const float spanX = gridX + colPitch, spanW = 2 * colPitch;
    const float rowTop = gridY + 2 * rowPitch + (rowPitch - buttonH) / 2;
    const float small = buttonW / 2;
    const float bannerH = buttonH - small - 0.06f * buttonH;
    auto* banner = add<engine::Image>(game->tex("brainGames"));
    banner->name = "brainGames";
    banner->touchable = false;
    const float bannerW = std::min(spanW * 0.9f, bannerH * (banner->height() > 0 ? banner->width() / banner->height() : 4.0f));
    banner->setSize(bannerW, bannerH);
    banner->x = spanX + (spanW - bannerW) / 2;
    banner->y = rowTop;
    const int smallOnes = int(std::size(kSmall));
    const float smallGap = (spanW - smallOnes * small) / (smallOnes + 1);
    const float smallY = rowTop + buttonH - small;
    for (int i = 0; i < smallOnes; ++i)
        place(kSmall[i], spanX + smallGap + i * (small + smallGap), smallY, small, small);
}

engine::Button* Menu::gameButton(const char* texture, float x, float y, float w, float h) {
    const std::string id = texture;
    auto* b = add<engine::Button>(game->tex(texture), [this, id] { moveToPlay(id); });
    b->name = texture;
    b->setSize(w, h);
    b->x = x;
    b->y = y;
    return b;
}

void Menu::stopFade() {
    if (tweenMinimize) game->engine.tweens.remove(tweenMinimize);
    tweenMinimize = 0;
}

void Menu::maximize() {
    // A close still fading out must not hide the menu that is opening again.
    stopFade();
    visible = true;
    touchable = true;
    game->map_state->alpha = game->alphaDown;
    tweenMinimize = game->engine.tweens.tween(*this, kFadeSeconds, engine::TweenTo{}.fadeTo(1), engine::Ease::Linear,
                                              0, [this] { tweenMinimize = 0; });
}

void Menu::hideNow() {
    // Only a fade-in can be running here (a closing menu is no longer the screen in front); it
    // counts as done, so the menu a game returns to shows at once at full opacity.
    stopFade();
    alpha = 1;
    visible = false;
}

void Menu::minimize() {
    // Only the menu in front closes: a second tap on the close control while it fades does nothing.
    if (game->whichScreenMI != Game::MENU_STATE) return;
    game->home->visible = false;
    game->playSound->PlayBackGroundSound("backSound");
    stopFade();
    touchable = false;  // no game starts from a menu that is fading out
    tweenMinimize = game->engine.tweens.tween(*this, kFadeSeconds, engine::TweenTo{}.fadeTo(0), engine::Ease::Linear,
                                              0, [this] {
                                                  tweenMinimize = 0;
                                                  visible = false;
                                              });
    game->map_state->alpha = 1;
    game->whichScreenMI = Game::MAP;
    const int fills = ProgressRules::menuFillCount(game->ledger.takeWinningsForMap());
    for (int i = 0; i < fills; ++i) game->map_state->fillTheBubble();
}

void Menu::moveToPlay(const std::string& button) {
    const int id = screenOf(button);
    if (id < 0) return;
    game->playSound->ResetSound();
    game->playSound->ResetSoundWithFunBack();
    game->changeState(id);
}
