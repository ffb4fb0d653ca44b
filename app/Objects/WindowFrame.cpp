#include "Objects/WindowFrame.h"

#include <algorithm>
#include <utility>

#include "MainP/Game.h"
#include "Objects/Tittle.h"

namespace {
constexpr float kTitlePlateRatio = 0.239929f;  // title plate height / width
constexpr float kExitIcon = 0.04f;             // close icon, stage widths
constexpr float kTitleWidth = 0.3f;            // stage widths
constexpr float kTitleClearance = 0.015f;      // stage heights kept free above the plate
}  // namespace

WindowFrame WindowFrame::add(engine::Node& parent, Game& game, float x, float top, float w, float h,
                             const std::string& titleText, float titleTop, const std::string& closeName,
                             std::function<void()> onClose) {
    const float W = float(game.stageW);
    WindowFrame frame;
    frame.window = parent.add<engine::Image>(game.tex("windowBack"));
    frame.window->touchable = false;
    frame.window->setSize(w, h);
    frame.window->x = x;
    frame.window->y = top;

    const float icon = kExitIcon * W;
    auto* exitIcon = parent.add<engine::Image>(game.tex("exit"));
    exitIcon->touchable = false;
    exitIcon->setSize(icon, icon);
    exitIcon->x = x + 0.5f * icon;
    exitIcon->y = top + 0.5f * icon;
    frame.exitButton = parent.add<engine::Button>(game.tex("transparent"), std::move(onClose));
    frame.exitButton->name = closeName;
    frame.exitButton->setSize(3 * icon, 3 * icon);
    frame.exitButton->x = exitIcon->x - icon;
    frame.exitButton->y = exitIcon->y - icon;

    frame.title = addTitle(parent, game, top, titleText, titleTop);
    return frame;
}

Tittle* WindowFrame::addTitle(engine::Node& parent, Game& game, float top, const std::string& titleText,
                              float titleTop) {
    const float W = float(game.stageW), H = float(game.stageH);
    // On a wide stage a plate a fixed share of the width would reach the top edge: it shrinks,
    // keeping its shape, until it clears it.
    float titleW = kTitleWidth * W;
    if (const float room = top - kTitleClearance * H; room > 0) titleW = std::min(titleW, 2 * room / kTitlePlateRatio);
    auto* title = parent.add<Tittle>(game, titleW, titleText, "fontForTitles", titleTop);
    title->x = (W - titleW) / 2;
    title->y = top - kTitlePlateRatio * titleW / 2;
    return title;
}
