/*
 * Stacks three pictures of one size and a number into a touchable map bubble. showBubble and
 * showFill each set the visibility of all three pictures, so they can be called in any order and
 * repeatedly. Changing the number or the face leaves the look as it is.
 */
#include "Objects/MapElementStep.h"

#include "MainP/Game.h"

namespace {
constexpr float kPictureScale = 1.2f;     // pictures are 1.2 bubble widths wide
constexpr float kPictureRatio = 0.93495f;  // height / width
}  // namespace

MapElementStep::MapElementStep(Game& game, float bubbleW, int number, bool success)
    : game_(game), pictureW_(kPictureScale * bubbleW), pictureH_(kPictureScale * kPictureRatio * bubbleW) {
    bubbleBack = add<engine::Image>(game.tex("backLevel"));
    fillTheBubble = add<engine::Image>(game.tex("levelUpCoins0"));
    bubble = add<engine::Image>(game.tex(success ? "levelSuccess" : "level"));
    for (auto* p : {bubbleBack, fillTheBubble, bubble}) fit(p);
    // isFillTarget reads this flag, so a new bubble is not a fill target until showFill.
    fillTheBubble->visible = false;
    txt = add<engine::BitmapText>(game.engine.fonts, pictureW_, pictureH_, "", "NumbersForMapsLevels");
    txt->touchable = false;
    // Centred, in a box a little inside the ring so that long numbers shrink to fit.
    txt->resizeBox(0.7f * pictureW_, 0.5f * pictureH_);
    // Half of what the box leaves free: (1 - 0.7) / 2 across and (1 - 0.5) / 2 down.
    txt->x = 0.15f * pictureW_;
    txt->y = 0.25f * pictureH_;
    setNumber(number);
    onTouch = [this](const engine::TouchEvent& e) {
        // Without onOpen the touch is not stopped here and can go on to other listeners.
        if (e.phase != engine::TouchPhase::Began || !onOpen) return;
        e.stopPropagation();
        auto open = onOpen;  // the call may change onOpen
        open();
    };
}

void MapElementStep::fit(engine::Image* picture) {
    picture->setSize(pictureW_, pictureH_);
}

void MapElementStep::setNumber(int number) {
    name = std::to_string(number);
    txt->text = name;
}

void MapElementStep::setSuccess(bool success) {
    bubble->setTexture(game_.tex(success ? "levelSuccess" : "level"));
    fit(bubble);
}

void MapElementStep::showBubble() {
    bubbleBack->visible = true;
    bubble->visible = true;
    fillTheBubble->visible = false;
}

void MapElementStep::showFill(int stage) {
    bubbleBack->visible = false;
    bubble->visible = false;
    // The stage is part of the texture name: 3 gives levelUpCoins3.
    fillTheBubble->setTexture(game_.tex("levelUpCoins" + std::to_string(stage)));
    fit(fillTheBubble);
    fillTheBubble->visible = true;
}
