// One offer of the buy window: the sticker in its bubble with a plus sign, the price with a coin
// beside it and the word saying how dear it is. A touch going down on the bubble or the plus sign
// asks to buy.
#pragma once
#include <functional>
#include <string>

#include "engine/Nodes.h"

class Game;

class BuyStampsBubble : public engine::Node {
public:
    // `sticker` is the picture from the room's atlas; `word` is stored in display order.
    BuyStampsBubble(Game& game, std::string picName, int price, engine::TextureRegion sticker, const std::string& word,
                    std::function<void(BuyStampsBubble&)> onBuy);

    const std::string picName;
    const int price;

    engine::Image* bubble() const { return bubble_; }
    engine::Image* plus() const { return plus_; }

private:
    engine::Image* bubble_ = nullptr;
    engine::Image* plus_ = nullptr;
};
