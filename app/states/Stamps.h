// The sticker room (screen 12): stickers bought with coins are placed in the room and dragged
// about; their names and corners are stored, so the room looks the same on the next visit. The
// plus button opens the buy window. The rules live in StampsRules; this class wires them to
// nodes, touches and sounds, all bound to its lifetime.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Objects/StampsOneStamp.h"
#include "engine/Nodes.h"
#include "engine/Value.h"
#include "states/StagedScreen.h"

class Game;
class BuyStamps;

class Stamps : public StagedScreen {
public:
    explicit Stamps(Game& game);
    // The instructions wait for the opening jingle; a dragged sticker follows the finger.
    bool needsFrames() const override { return instructionsDue_ || (allowMove && partNowMove); }
    ~Stamps() override;

    // Places a newly bought sticker at the stage centre and stores the room; false when it could
    // not (the room not built yet, or no such sticker).
    bool createNewImageInRoom(const std::string& name);
    // An offer was touched: bought if the coins reach, else the child hears they do not.
    void buy(int price, const std::string& picName);
    void openBuyWindow();

    bool closeInnerWindow() override;

    std::vector<engine::Image*> stampsInTheRoom;
    std::vector<StampsOneStamp> stampsLocationsAndType;
    engine::Image* partNowMove = nullptr;
    bool allowMove = false;
    BuyStamps* buyS = nullptr;
    engine::Button* plusButton() const { return plus_; }

    static constexpr const char* kStorageKey = "stampsLocationsAndType";

private:
    void buildPieces() override;
    void tick() override;
    void release() override;
    engine::Image* addSticker(const std::string& name, bool large, engine::Point corner);
    void stickerTouched(engine::Image* sticker, const engine::TouchEvent& e);
    void moveDragged();
    void endDrag();
    void writeRoom();
    void instructWhenQuiet();

    engine::Button* plus_ = nullptr;
    engine::ValueList kept_;  // stored entries this build cannot show, written back as they are
    int dragTouch_ = -1;     // the finger that holds the dragged sticker
    engine::Point finger_;   // where it is now
    bool instructionsDue_ = false;
};
