#include "Objects/BuyStamps.h"

#include "MainP/Game.h"
#include "Objects/BuyStampsBubble.h"
#include "Objects/sumGames.h"
#include "StampsLayout.h"
#include "states/Stamps.h"

BuyStamps::BuyStamps(Game& game, Stamps& room, std::shared_ptr<engine::TextureAtlas> stickers)
    : game_(game), room_(room), stickers_(std::move(stickers)),
      offers_(StampsRules::drawOffers([&game] { return game.rnd(); })) {
    name = "buyS";
    // Until the picture is in, a clear cover keeps touches from the room beneath.
    auto* cover = add<engine::Quad>(float(game_.stageW), float(game_.stageH));
    cover->name = "buySCover";
    cover->alpha = 0;
    // Through the room's kit: a missing or damaged picture takes the child back with a notice
    // instead of leaving the cover over the room.
    room_.loadPicture("/GeneralAssets/stamps/buyStickersWindow.png",
                      [this](std::shared_ptr<engine::Texture> t) { pictureArrived(std::move(t)); });
}

void BuyStamps::pictureArrived(std::shared_ptr<engine::Texture> picture) {
    namespace L = stampsLayout;
    pictureTexture_ = std::move(picture);
    auto* back = add<engine::Image>(engine::TextureRegion::whole(pictureTexture_, "buyStickersWindow"));
    back->name = "buyStickersWindow";
    back->setSize(float(game_.stageW), float(game_.stageH));

    const float W = float(game_.stageW), H = float(game_.stageH);
    // One index picks the offer, its word and its horizontal place, so the three lists must keep
    // the same order.
    for (size_t i = 0; i < offers_.size(); ++i) {
        const auto& offer = offers_[i];
        auto* bubble = add<BuyStampsBubble>(game_, offer.picName, offer.price, stickers_->getTexture(offer.picName),
                                            kWords[i], room_.lifetime().bind<BuyStampsBubble&>([this](BuyStampsBubble& b) {
                                                room_.buy(b.price, b.picName);
                                            }));
        bubble->x = float(L::kOfferX[i] * W);
        bubble->y = float(L::kBubbleY * H);
        bubbles_.push_back(bubble);
    }
    // Created last, so it lies above the background and the bubbles.
    badge_ = add<sumGames>(game_);
}

// The badge exists only once the picture has arrived; a call before that changes nothing.
void BuyStamps::showCoins(int coins) {
    if (badge_) badge_->show(coins);
}
