#include "Objects/CollectWinning.h"

#include <algorithm>
#include <utility>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/Present.h"
#include "Objects/WindowFrame.h"
#include "Objects/sumGames.h"
#include "interfaces/CoinGame.h"

namespace {
constexpr double kSlideSeconds = 0.8;
constexpr float kSlideX = 0.2f;  // stage widths
constexpr float kDimmed = 0.6f;
constexpr float kPresentRatio = 0.95f;  // the closed present, height / width
}  // namespace

CollectWinning::CollectWinning(Game& game) : game_(game) {
    name = "collect";
    const float W = float(game.stageW), H = float(game.stageH);
    const float windowW = 1.1f * 0.38f * W, windowH = 0.7f * H, windowTop = 0.15f * H;
    const float windowX = (W - windowW) / 2;

    // Touches on the window stop there instead of playing the game beneath.
    auto* window = add<engine::Image>(game.tex("windowBack"));
    window->onTouch = [](const engine::TouchEvent& e) { e.stopPropagation(); };
    window->setSize(windowW, windowH);
    window->x = windowX;
    window->y = windowTop;

    // Pointed for a beginning reader, in display order with each letter's points after it:
    // "סִיּוּם מִשְׂחָק", "כָּל הַכָּבוֹד!", "אָסַפְתָּ:".
    WindowFrame::addTitle(*this, game, windowTop, "קח\u05B8\uFB2Bמ\u05B4 ם\uFB35\uFB39ס\u05B4", 0.024f);

    const float lineW = 0.8f * windowW, lineX = windowX + 0.1f * windowW;
    auto* praise = add<engine::BitmapText>(game.engine.fonts, lineW, 0.085f * H, "!ד\uFB4Bב\uFB3B\u05B8ה\u05B7 ל\uFB3B\u05B8",
                                                 "fontforSecondaryTitle");
    praise->touchable = false;
    praise->x = lineX;
    praise->y = windowTop + 0.085f * H;

    auto* label = add<engine::BitmapText>(game.engine.fonts, lineW, 0.065f * H, ":\uFB4A\u05B8פ\u05B0ס\u05B7א\u05B8",
                                                "fontForTitles");
    label->touchable = false;
    label->x = lineX;
    label->y = windowTop + 0.18f * H;

    const float coinSize = 0.15f * H;
    auto* bigCoin = add<engine::Image>(game.tex("coinSparkling"));
    bigCoin->touchable = false;
    bigCoin->setSize(coinSize, coinSize);
    bigCoin->x = W / 2 - coinSize / 2;
    bigCoin->y = windowTop + 0.26f * H;
    heartTxt = add<engine::BitmapText>(game.engine.fonts, 0.7f * coinSize, 0.5f * coinSize, "", "NumbersForMapsLevels");
    heartTxt->name = "heartTxt";
    heartTxt->touchable = false;
    heartTxt->x = bigCoin->x + 0.15f * coinSize;
    heartTxt->y = bigCoin->y + 0.25f * coinSize;

    const float panelW = 0.86f * windowW, panelH = 0.25f * H;
    const float panelX = windowX + 0.07f * windowW, panelY = windowTop + 0.42f * H;
    auto* panel = add<engine::Image>(game.tex("windowText"));
    panel->touchable = false;
    panel->setSize(panelW, panelH);
    panel->x = panelX;
    panel->y = panelY;

    // The present rests at x = 0 of its holder, at the panel's left, and slides 0.2 of the stage
    // width to the right and back, staying on the panel.
    const float presentW = 0.2f * H;
    auto* holder = add<engine::Node>();
    holder->name = "presentHolder";
    holder->x = panelX + (panelW - kSlideX * W - presentW) / 2;
    holder->y = panelY + (panelH - kPresentRatio * presentW) / 2;
    present = holder->add<Present>(*this, game, presentW);

    // The present moves along its lane; a small finger may land beside it. Anywhere on the lane
    // opens it (drawn under the present, which takes its own touches first).
    auto* lane = addChildAt(std::make_unique<engine::Quad>(panelW, panelH), childIndex(holder));
    lane->name = "presentLane";
    lane->alpha = 0;
    lane->x = panelX;
    lane->y = panelY;
    lane->onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase != engine::TouchPhase::Began) return;
        e.stopPropagation();
        present->open();
    };
}

void CollectWinning::showFor(CoinGame* game) {
    visible = true;
    present->arm();
    game_.shakePresent = true;
    shakePresent();
    game_.moveToTop(this);
    shownFor_ = game;
    shownForAlive_ = game ? game->screenNode().lifetime().watch() : std::weak_ptr<char>{};
    if (game && ScreenRegistry::of(game_.whichScreenMI).dimmedByOverlay) game->screenNode().alpha = kDimmed;
}

void CollectWinning::presentOpened() {
    CoinGame* game = std::exchange(shownFor_, nullptr);
    const auto alive = shownForAlive_;
    if (game && !alive.expired()) {
        if (game->sumG) game->sumG->show(game_.ledger.numberOfCoins());
        game->afterCollected();
        // The continuation may have left the screen.
        if (!alive.expired()) game->screenNode().alpha = 1;
    }
    hideOverlay();
}

void CollectWinning::shakePresent() {
    // The overlay keeps counting while it stays up after its game was left; coins spent meanwhile
    // (a character, a sticker) are no negative winnings to take off the map's progress.
    const int won = game_.ledger.countWinnings();
    if (heartTxt->text.empty()) heartTxt->text = std::to_string(won);
    // A second call while a cycle runs only counts; the running cycle keeps the rhythm.
    if (!sliding_) slide();
}

void CollectWinning::slide() {
    sliding_ = true;
    const float right = kSlideX * game_.stageW;
    game_.engine.tweens.tween(*present, kSlideSeconds, engine::TweenTo{}.moveTo(right, 0), engine::Ease::Linear, 0, [this] {
        if (!game_.shakePresent) {
            sliding_ = false;
            return;
        }
        game_.engine.tweens.tween(*present, kSlideSeconds, engine::TweenTo{}.moveTo(0, 0), engine::Ease::Linear, 0,
                                  [this] {
                                      sliding_ = false;
                                      if (game_.shakePresent) shakePresent();
                                  });
    });
}

void CollectWinning::settleNow() {
    game_.shakePresent = false;
    shownFor_ = nullptr;
    present->settle();
    hideOverlay();
}

void CollectWinning::hideOverlay() {
    visible = false;
    heartTxt->text.clear();
    present->arm();
    // The present may have stopped at the far end of its slide.
    if (!sliding_) present->x = 0;
}
