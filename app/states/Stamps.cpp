#include "states/Stamps.h"

#include <algorithm>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/BuyStamps.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "StampsLayout.h"
#include "managers/PlayGenericSound.h"
#include "states/StampsRules.h"

namespace {

const bool registered = ScreenRegistry::add<Stamps>({
    .id = Game::STAMPS,
    .backgroundLoop = "stamps/backStamps",
    .home = ScreenCard::Home::Map,
});

constexpr const char* kDir = "/GeneralAssets/stamps/";
constexpr const char* kOpening = "stamps/openRoom";  // the shell plays it as the room is entered
constexpr float kPlusMargin = 0.01f;  // of the width, from the corner

}  // namespace

Stamps::Stamps(Game& game) : StagedScreen(game, Game::STAMPS, Loop::AfterIntro) {
    name = "Stamps";
    game_.playSound->ResetSoundWithFunBack();
    build({std::string(kDir) + "roomWindow.png", kDir, "atlas"});
}

Stamps::~Stamps() = default;

void Stamps::buildPieces() {
    const float W = this->W(), H = this->H();
    plus_ = add<engine::Button>(game_.tex("plusSign"), lifetime().bind([this] { openBuyWindow(); }));
    plus_->name = "plusSign";
    const float side = float(stampsLayout::kPlusButtonW * W);
    plus_->setSize(side, side);
    plus_->x = kPlusMargin * W;
    plus_->y = H - side - kPlusMargin * W;

    // Only where a sticker shows is bounded; its record keeps the stored corner until the child
    // moves it, so a room stored on a larger stage shows every sticker here and is still the same
    // room back on the larger one.
    const auto stored = game_.rt->readObjectArray(kStorageKey);
    stampsLocationsAndType = StampsRules::fromStored(stored);
    kept_ = StampsRules::notShown(stored);
    stampsInTheRoom.reserve(stampsLocationsAndType.size());
    for (const auto& s : stampsLocationsAndType)
        addSticker(s.textureStamp, StampsRules::largeWhenLoaded(s.textureStamp), {float(s.stampX), float(s.stampY)});
    moveToTop(plus_);

    game_.playSound->killSoundBack();
    instructionsDue_ = true;
    instructWhenQuiet();
}

void Stamps::instructWhenQuiet() {
    // The room's opening jingle is heard out first: the instructions are not spoken over it.
    if (!instructionsDue_ || game_.playSound->channels().voice == kOpening) return;
    instructionsDue_ = false;
    game_.playSound->PlaySoundNowWithFuncBack(
        "stamps/instructions", lifetime().bind([this] { game_.playSound->PlayBackGroundSound("stamps/backStamps"); }));
}

engine::Image* Stamps::addSticker(const std::string& stickerName, bool large, engine::Point corner) {
    const float W = this->W(), H = this->H();
    auto* sticker = add<engine::Image>(tex(stickerName));
    sticker->name = stickerName;
    const float side = StampsRules::side(W, large);
    sticker->setSize(side, side);
    const auto at = StampsRules::keepOnStage(corner, side, W, H);
    sticker->x = at.x;
    sticker->y = at.y;
    sticker->onTouch = [this, sticker](const engine::TouchEvent& e) { stickerTouched(sticker, e); };
    stampsInTheRoom.push_back(sticker);
    return sticker;
}

bool Stamps::createNewImageInRoom(const std::string& stickerName) {
    if (!built() || !StampsRules::isSticker(stickerName)) return false;
    auto* sticker = addSticker(stickerName, StampsRules::largeWhenBought(stickerName), {0.5f * W(), 0.5f * H()});
    stampsLocationsAndType.push_back(StampsRules::record(stickerName, {sticker->x, sticker->y}));
    if (plus_) moveToTop(plus_);
    writeRoom();
    return true;
}

void Stamps::openBuyWindow() {
    if (!built()) return;
    game_.playSound->PlaySoundNow("stamps/BookOpen");
    // A drag in progress ends here: the window covers the room.
    if (allowMove) endDrag();
    if (!buyS) buyS = add<BuyStamps>(game_, *this, atlas());
    buyS->visible = true;
    buyS->showCoins(game_.ledger.numberOfCoins());
    moveToTop(buyS);
}

bool Stamps::closeInnerWindow() {
    if (!buyS || !buyS->visible) return false;
    buyS->visible = false;
    return true;
}

void Stamps::buy(int price, const std::string& picName) {
    if (!buyS || !buyS->visible) return;
    if (price < 0 || game_.ledger.numberOfCoins() < price) {
        game_.playSound->PlaySoundNow("stamps/notInafCoins");
        return;
    }
    // The room with the new sticker is written before the lower balance: a kill between the two
    // writes gives the sticker a moment early, and never takes the coins for nothing.
    if (!createNewImageInRoom(picName) || !game_.ledger.spend(price)) return;
    buyS->visible = false;
    game_.playSound->PlaySoundNow(kOpening);
    buyS->showCoins(game_.ledger.numberOfCoins());
}

void Stamps::stickerTouched(engine::Image* sticker, const engine::TouchEvent& e) {
    switch (e.phase) {
        case engine::TouchPhase::Began: {
            // A new touch takes over: the drag before it ends and is stored, so a release that
            // never came (a finger lost while the app was away) cannot leave the room stuck.
            if (allowMove) endDrag();
            partNowMove = sticker;
            allowMove = true;
            dragTouch_ = e.id;
            finger_ = e.stage;
            moveToTop(sticker);
            if (plus_) moveToTop(plus_);
            // The room is stored in drawing order, so the raised sticker goes last and is still on
            // top when the room is loaded again.
            auto it = std::find(stampsInTheRoom.begin(), stampsInTheRoom.end(), sticker);
            if (it != stampsInTheRoom.end()) {
                const auto i = it - stampsInTheRoom.begin();
                std::rotate(it, it + 1, stampsInTheRoom.end());
                std::rotate(stampsLocationsAndType.begin() + i, stampsLocationsAndType.begin() + i + 1,
                            stampsLocationsAndType.end());
            }
            break;
        }
        case engine::TouchPhase::Moved:
            if (allowMove && e.id == dragTouch_) finger_ = e.stage;
            break;
        case engine::TouchPhase::Ended:
            if (allowMove && e.id == dragTouch_) {
                finger_ = e.stage;
                endDrag();
            }
            break;
        case engine::TouchPhase::Hover: break;
    }
}

void Stamps::tick() {
    instructWhenQuiet();
    if (allowMove) moveDragged();
}

void Stamps::moveDragged() {
    if (!partNowMove) return;
    const float W = this->W(), H = this->H();
    const auto corner = StampsRules::keepOnStage(StampsRules::dragCorner(finger_, W), partNowMove->width(), W, H);
    partNowMove->x = corner.x;
    partNowMove->y = corner.y;
}

void Stamps::endDrag() {
    moveDragged();
    // The records, one per sticker in room order: the dragged one at its new corner, the others
    // where they were stored.
    const auto it = std::find(stampsInTheRoom.begin(), stampsInTheRoom.end(), partNowMove);
    if (it != stampsInTheRoom.end() && stampsLocationsAndType.size() == stampsInTheRoom.size())
        stampsLocationsAndType[size_t(it - stampsInTheRoom.begin())] =
            StampsRules::record(partNowMove->name, {partNowMove->x, partNowMove->y});
    allowMove = false;
    partNowMove = nullptr;
    dragTouch_ = -1;
    writeRoom();
}

// A large room takes a while to write whole (and flush): off the main thread, in order with every
// other write, so a release never stalls a frame and the balance of a purchase still follows it.
void Stamps::writeRoom() {
    game_.rt->writeObjectArraySoon(StampsRules::toStored(stampsLocationsAndType, kept_), kStorageKey);
}

void Stamps::release() {
    // The base stops the loop and the voice; the instructions' end must not start the loop later.
    game_.playSound->ResetSoundWithFunBack();
    stampsInTheRoom.clear();
    stampsLocationsAndType.clear();
    kept_.clear();
    partNowMove = nullptr;
    allowMove = false;
    buyS = nullptr;
    plus_ = nullptr;
}
