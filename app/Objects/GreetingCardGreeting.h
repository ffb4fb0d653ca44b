// A greeting text (a picture) on the greeting card: a movable piece that knows its place in its list.
#pragma once
#include "Objects/GreetingCardPiece.h"

class GreetingCardGreeting : public GreetingCardPiece {
public:
    GreetingCardGreeting(int index, std::shared_ptr<engine::Texture> picture, engine::TextureRegion sign, float width,
                   float signSize)
        : GreetingCardPiece(Kind::Greeting, std::move(picture), std::move(sign), width, signSize), elementIndex(index) {}
    const int elementIndex;  // its place in the screen's list, kept when others are deleted
};
