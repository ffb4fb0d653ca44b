// What the greeting card's three movable pieces share: the image `element` drawn w x h about the
// piece's centre (the node's position), its `ratio` (height over width, from the picture), and the
// delete sign `signX` at its top-left corner, which keeps its own size however the piece is
// resized. The piece reports every touch on it but hovering, and its sign's tap, to its screen;
// the fingers on it are tracked for pinching.
#pragma once
#include <functional>
#include <memory>

#include "engine/Nodes.h"
#include "engine/Pinch.h"

class GreetingCardPiece : public engine::Node {
public:
    enum class Kind { Element, Greeting, Picture };

    GreetingCardPiece(Kind kind, std::shared_ptr<engine::Texture> picture, engine::TextureRegion sign, float width,
                      float signSize);

    const Kind kind;
    engine::Image* element = nullptr;
    engine::Button* signX = nullptr;
    float ratio = 1;

    // The picture shown, at `width` wide and its own proportions (ratio follows it).
    void setPicture(std::shared_ptr<engine::Texture> picture, float width);
    float pieceW() const { return w_; }
    float pieceH() const { return h_; }
    void setPieceSize(float w, float h);
    void resizeBy(float dw) { setPieceSize(w_ + dw, h_ + dw * ratio); }

    // A touch on the piece itself (not on its sign), and the sign's tap.
    std::function<void(GreetingCardPiece&, const engine::TouchEvent&)> onPieceTouch;
    std::function<void(GreetingCardPiece&)> onSign;
    engine::Pinch pinch;
    // The finger that drags the piece and where it took hold: the centre keeps this offset from
    // it, so a piece taken by its edge does not jump under the finger.
    int grabFinger = -1;
    engine::Point grabOffset;

    const char* kind_name() const;

private:
    std::shared_ptr<engine::Texture> picture_;
    float w_ = 0, h_ = 0, signSize_;
};
