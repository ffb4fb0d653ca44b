/*
 * Lays out a picture and its delete sign around the node's origin and passes touches to the
 * screen's callbacks. A new picture sets the ratio and then goes through setPieceSize, the one
 * place where scale, offsets and sign position are worked out.
 */
#include "Objects/GreetingCardPiece.h"

#include <algorithm>

GreetingCardPiece::GreetingCardPiece(Kind k, std::shared_ptr<engine::Texture> picture, engine::TextureRegion sign,
                                     float width, float signSize)
    : kind(k), signSize_(signSize) {
    element = add<engine::Image>(engine::TextureRegion{});
    element->name = "element";
    signX = add<engine::Button>(std::move(sign), [this] {
        if (onSign) onSign(*this);
    });
    signX->name = "signX";
    signX->visible = false;
    // Has to follow the creation of both children, because setPieceSize uses element and signX.
    setPicture(std::move(picture), width);
    onTouch = [this](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Hover) return;
        // The sign's own touches only delete; they neither drag nor pinch the piece.
        for (engine::Node* n = e.target; n && n != this; n = n->parent())
            if (n == signX) return;
        if (onPieceTouch) onPieceTouch(*this, e);
    };
}

void GreetingCardPiece::setPicture(std::shared_ptr<engine::Texture> picture, float width) {
    picture_ = std::move(picture);
    element->setTexture(picture_ ? engine::TextureRegion::whole(picture_, "piece") : engine::TextureRegion{});
    // A 200 x 100 picture shown 50 wide gets ratio 0.5, height 25 and scale 0.25; without a usable
    // width the ratio falls back to 1.
    ratio = picture_ && picture_->width() > 0 ? float(picture_->height()) / float(picture_->width()) : 1;
    setPieceSize(width, width * ratio);
}

void GreetingCardPiece::setPieceSize(float w, float h) {
    // Shrinking stops at one unit a side, so the scale never reaches zero or turns negative.
    w_ = std::max(w, 1.0f);
    h_ = std::max(h, 1.0f);
    if (picture_) {
        element->scaleX = w_ / float(picture_->width());
        element->scaleY = h_ / float(picture_->height());
    }
    element->x = -w_ / 2;
    element->y = -h_ / 2;
    if (signX->texture()) signX->setSize(signSize_, signSize_);
    // The sign's centre a little inside the corner, so it stays on the card at an edge.
    signX->x = -w_ / 2 - signSize_ * 0.3f;
    signX->y = -h_ / 2 - signSize_ * 0.3f;
}
