// The photo on the greeting card: one movable piece, shown again with each new photo.
#pragma once
#include "Objects/GreetingCardPiece.h"

class GreetingCardPicture : public GreetingCardPiece {
public:
    GreetingCardPicture(std::shared_ptr<engine::Texture> picture, engine::TextureRegion sign, float width,
                        float signSize)
        : GreetingCardPiece(Kind::Picture, std::move(picture), std::move(sign), width, signSize) {}
};
