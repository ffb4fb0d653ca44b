/*
 * Lays out one offer from a single measure, the bubble's side: sticker in the middle, plus sign at
 * the corner, then the price row and the word below. The handler sits on the whole node but reacts
 * just to the bubble and the plus sign, and passes the offer itself to the callback.
 */
#include "Objects/BuyStampsBubble.h"

#include "MainP/Game.h"
#include "StampsLayout.h"
#include "states/StampsRules.h"

BuyStampsBubble::BuyStampsBubble(Game& game, std::string name, int cost, engine::TextureRegion sticker,
                                 const std::string& word, std::function<void(BuyStampsBubble&)> onBuy)
    : picName(std::move(name)), price(cost) {
    namespace L = stampsLayout;
    this->name = "offer_" + picName;
    const float W = float(game.stageW), H = float(game.stageH);
    const float side = float(L::kBubbleW * W);

    bubble_ = add<engine::Image>(game.tex("bubbleForSticker"));
    bubble_->name = "bubbleForSticker";
    bubble_->setSize(side, side);

    auto* picture = add<engine::Image>(std::move(sticker));
    picture->name = picName;
    picture->touchable = false;  // a touch on it is a touch on the bubble
    const float pictureSide = StampsRules::side(W, true);
    picture->setSize(pictureSide, pictureSide);
    // Half of the space left over on each axis centres the sticker.
    picture->x = picture->y = (side - pictureSide) / 2;

    plus_ = add<engine::Image>(game.tex("plusSign"));
    plus_->name = "plusSign";
    const float plusSide = float(L::kPlusW * W);
    plus_->setSize(plusSide, plusSide);
    // The plus sign sticks out by 15 percent of its size to the right and above: at a size of 40
    // that is 6 past each edge.
    plus_->x = side - 0.85f * plusSide;
    plus_->y = -0.15f * plusSide;

    // The price ends just right of the bubble's middle and its coin follows it, so a price of two
    // or three digits and its coin sit about centred under the bubble.
    const float rowY = side + float(L::kPriceGap * H), rowH = float(L::kPriceH * H);
    auto* priceText = add<engine::BitmapText>(game.engine.fonts, 0.5f * side, rowH, std::to_string(price),
                                              "NumbersForMapCoin");
    priceText->name = "price";
    priceText->touchable = false;
    priceText->hAlign = engine::HAlign::Right;
    // The text box is half a side wide and right-aligned, so its right edge falls at 0.55 of the
    // side. With a side of 200 it spans 10 to 110, and the coin starts at 116, leaving a gap of 6
    // whatever the number of digits.
    priceText->x = 0.55f * side - 0.5f * side;
    priceText->y = rowY;
    auto* coin = add<engine::Image>(game.tex("coinSparkling"));
    coin->name = "coinSparkling";
    coin->touchable = false;
    coin->setSize(rowH, rowH);
    coin->x = 0.58f * side;
    coin->y = rowY;

    auto* wordText = add<engine::BitmapText>(game.engine.fonts, side, float(L::kWordH * H), word, "fontForTitles");
    wordText->name = "word";
    wordText->touchable = false;
    // The row height is also the coin's size, so the word starts right below both.
    wordText->y = rowY + rowH;

    onTouch = [this, buy = std::move(onBuy)](const engine::TouchEvent& e) {
        // Acting on the first phase alone makes one press buy once, however the finger then moves
        // or lifts.
        if (e.phase != engine::TouchPhase::Began) return;
        if (e.target != bubble_ && e.target != plus_) return;
        // Stopped only after both tests, so a touch that is not handled here still travels on to
        // the parents.
        e.stopPropagation();
        if (buy) buy(*this);
    };
}
