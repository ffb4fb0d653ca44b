#include "states/Parents_Screen.h"

#include "MainP/ExitFlow.h"
#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"

namespace {

const bool registered = ScreenRegistry::add<Parents_Screen>({
    .id = Game::SCREENPARENTS,
    .home = ScreenCard::Home::Map,
});

constexpr const char* kDir = "/GeneralAssets/ParentsScreen/";

// Every button is one size; they hang at different heights across the screen.
constexpr float kButtonSize = 0.16f;  // of the stage width
constexpr std::array<float, 5> kCentreX = {0.115f, 0.305f, 0.5f, 0.695f, 0.885f};  // of the width
constexpr std::array<float, 5> kTop = {0.50f, 0.27f, 0.44f, 0.21f, 0.39f};          // of the height
// The title plate at the top-right corner.
constexpr float kTitleWidth = 0.2f;     // of the width
constexpr float kTitleMargin = 0.012f;  // of the width
constexpr float kLineThickness = 0.0025f;  // of the width
const engine::Color kLineColor = engine::Color::rgb(0x7d4a20);

}  // namespace

Parents_Screen::Parents_Screen(Game& game) : StagedScreen(game, Game::SCREENPARENTS) {
    name = "Parents_Screen";
    build({std::string(kDir) + "backGround.png", kDir, "parents"});
}

void Parents_Screen::buildPieces() {
    const float W = this->W(), H = this->H();

    lines_ = add<engine::Shape>();
    lines_->name = "lines";
    lines_->touchable = false;

    const float size = kButtonSize * W;
    for (size_t i = 0; i < kButtons.size(); ++i) {
        auto* b = add<engine::Button>(tex(kButtons[i]), [this, i] { tapped(int(i)); });
        b->name = kButtons[i];
        b->setSize(size, size);
        b->x = kCentreX[i] * W - size / 2;
        b->y = kTop[i] * H;
        buttons_[i] = b;
        // The line runs from the top edge into the top of the button, so the button hangs on it.
        const float cx = kCentreX[i] * W;
        lines_->line({cx, 0}, {cx, b->y + 0.1f * size}, kLineThickness * W, kLineColor);
    }

    title_ = add<engine::Image>(tex("title"));
    title_->name = "title";
    title_->touchable = false;
    const float ratio = title_->width() > 0 ? title_->height() / title_->width() : 0.36f;
    title_->setSize(kTitleWidth * W, kTitleWidth * W * ratio);
    title_->x = W - title_->width() - kTitleMargin * W;
    title_->y = kTitleMargin * W;
}

void Parents_Screen::tapped(int button) {
    ExitFlow& flow = *game_.exitFlow;
    const std::string which = kButtons[size_t(button)];
    if (which == "ButtonShare") flow.shareUsN();
    else if (which == "buttonToddler") flow.launchToddlerApp();
    else if (which == "buttonMemory") flow.launchMemoryApp();
    else if (which == "buttonWordSquare") flow.launchWordSquareApp();
    else if (which == "buttonThinking") flow.launchThinkingApp();
}

void Parents_Screen::release() {
    buttons_ = {};
    lines_ = nullptr;
    title_ = nullptr;
}
