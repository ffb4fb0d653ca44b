// The sticker room's buy window: a picture over the whole stage with three offers (cheap, medium,
// expensive) drawn once when it is made, and a coin badge. Made the first time the room opens it
// and kept, hidden and shown again, until the room is left.
#pragma once
#include <memory>
#include <vector>

#include "engine/Nodes.h"
#include "states/StampsRules.h"

class Game;
class Stamps;
class BuyStampsBubble;
class sumGames;

class BuyStamps : public engine::Node {
public:
    BuyStamps(Game& game, Stamps& room, std::shared_ptr<engine::TextureAtlas> stickers);

    const std::array<StampsRules::Offer, 3>& offers() const { return offers_; }
    const std::vector<BuyStampsBubble*>& bubbles() const { return bubbles_; }
    sumGames* badge() const { return badge_; }
    bool isOpen() const { return visible; }
    void showCoins(int coins);

    // The words under the prices, pointed, stored in display order with each letter's points
    // after it: זוֹל (cheap), בֵּינוֹנִי (medium), יָקָר (expensive).
    static constexpr const char* kWords[3] = {"ל\uFB4Bז", "ינ\u05B4\uFB4Bני\uFB31\u05B5", "רק\u05B8י\u05B8"};

private:
    void pictureArrived(std::shared_ptr<engine::Texture> picture);

    Game& game_;
    Stamps& room_;
    std::shared_ptr<engine::TextureAtlas> stickers_;
    std::shared_ptr<engine::Texture> pictureTexture_;
    std::array<StampsRules::Offer, 3> offers_;
    std::vector<BuyStampsBubble*> bubbles_;
    sumGames* badge_ = nullptr;
};
