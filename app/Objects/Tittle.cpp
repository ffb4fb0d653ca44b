/*
 * Builds the title from a plate and a text box laid over it, both scaled from the one width given
 * and both untouchable.
 */
#include "Objects/Tittle.h"

#include "MainP/Game.h"

namespace {
constexpr float kPlateRatio = 0.239929f;  // plate height / width
}

Tittle::Tittle(Game& game, float w, const std::string& textValue, const std::string& fontName, float t) {
    name = "tittle";
    auto* plate = add<engine::Image>(game.tex("titleNameField"));
    plate->setSize(w, kPlateRatio * w);
    plate->touchable = false;
    // For w = 100 the box is 70 wide and starts at 15.5.
    text = add<engine::BitmapText>(game.engine.fonts, 0.7f * w, 0.7f * w * kPlateRatio, textValue, fontName);
    text->x = 0.155f * w;
    text->y = t * w;
    text->hAlign = engine::HAlign::Center;
    text->vAlign = engine::VAlign::Top;
    text->touchable = false;
}
