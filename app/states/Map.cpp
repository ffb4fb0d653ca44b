#include "states/Map.h"

#include "content/MapShapes.h"

#include <cmath>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/Charecter.h"
#include "Objects/ChooseCharacter.h"
#include "Objects/LevelTable.h"
#include "Objects/MapElementStep.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/Utils.h"
#include "Objects/closeCharacter.h"
#include "Objects/presentBubble.h"
#include "managers/PlayGenericSound.h"

namespace {

// Kept for the whole run: the shell makes it itself.
const bool registered = ScreenRegistry::addKept({
    .id = Game::MAP,
    .backgroundLoop = "backSound",
    .home = ScreenCard::Home::None,
});

constexpr double kBookingMs = 400;        // one unfilled coin's flight into the bubble
constexpr double kWalkSeconds = 1;         // the figure's walk to the next bubble
constexpr double kPayCoinSeconds = 0.4;    // a coin paid into a locked character
constexpr float kScrollStep = 0.005f;      // of the stage height, per frame
constexpr float kScrollEnd = 0.995f;       // of the stage height
constexpr float kPictureRatio = 0.93495f;  // bubble pictures' height / width

}  // namespace

// Prefers the picture made for the shape nearest to the stage and falls back to the second shape's
// picture when that file does not exist.
std::string Map::pictureFor(int n, const engine::Engine& engine) {
    const auto& shape = mapshapes::nearest(engine.stage.width(), engine.stage.height());
    const std::string file = "GeneralAssets/" + mapshapes::pictureFile(n, shape);
    if (engine.assets.exists(file)) return file;
    return "GeneralAssets/" + mapshapes::pictureFile(n, mapshapes::kShapes[1]);
}

std::string Map::mapPicture(int n) const { return pictureFor(n, game_.engine); }

// Restores into a temporary MapProgress and writes nothing back, so the picture's name can be
// known before a Map exists.
std::string Map::firstPicture(SaveRetriveLocalStorage& rt, const engine::Engine& engine) {
    MapProgress p;
    p.restore(rt.readObject("mapNumber"), rt.readObject("levelNow"), rt.readObject("totallevel"));
    return pictureFor(p.mapNumber, engine);
}

Map::Map(Game& game) : game_(game) {
    name = "map";
    const int storedMap = game.rt->readObject("mapNumber"), storedLevel = game.rt->readObject("levelNow");
    progress.restore(storedMap, storedLevel, game.rt->readObject("totallevel"));
    for (const auto& w : progress.repairs(storedMap, storedLevel)) writeProgress(w.key, w.value);
    game.mapNumber = progress.mapNumber;
    game.home->visible = false;
    game.whichScreenMI = Game::MAP;
    bubbleW = 0.05968f * game.stageW;
    // The coin counter follows the balance wherever it moves: a present, a sticker, a character.
    game.ledger.onChange = lifetime().bind<int>([this](int coins) { showCoins(coins); });
    game.utils->loadImage(mapPicture(game.mapNumber),
                          [this](std::shared_ptr<engine::Texture> t) { setMap(std::move(t)); }, lifetime());
}

void Map::showCoins(int coins) {
    if (sumCoinText) sumCoinText->text = std::to_string(coins);
}

void Map::writeProgress(const char* key, int value) { game_.rt->writeObject(value, key); }

void Map::setMap(std::shared_ptr<engine::Texture> picture) {
    const float W = float(game_.stageW), H = float(game_.stageH);
    // Index 0 puts the picture beneath whatever the map already holds.
    map = static_cast<engine::Image*>(
        addChildAt(std::make_unique<engine::Image>(engine::TextureRegion::whole(std::move(picture), "map")), 0));
    map->name = "mapPicture";
    map->blend = false;
    map->touchable = false;
    map->setSize(W, H);

    // The counter and its text are added to the game, not to the map, so they do not move or hide
    // with the map's own nodes.
    sumcoin = game_.add<engine::Button>(game_.tex("coinSum"), [this] { game_.moveToStampsScreen(); });
    sumcoin->name = "coinSum";
    sumcoin->setWidth(0.11543f * W);
    sumcoin->setHeight(0.4767932f * sumcoin->width());
    sumcoin->x = W - sumcoin->width();
    // The count sits right of the counter's coin.
    sumCoinText = game_.add<engine::BitmapText>(game_.engine.fonts, 0.58f * sumcoin->width(),
                                                0.7f * sumcoin->height(), std::to_string(game_.ledger.numberOfCoins()),
                                                "NumbersForMapCoin");
    sumCoinText->name = "sumCoinText";
    sumCoinText->x = sumcoin->x + 0.36f * sumcoin->width();
    sumCoinText->y = 0.15f * sumcoin->height();
    sumCoinText->touchable = false;

    // The figure must exist before the bubbles are laid out, because that step places it on the
    // current bubble.
    character = add<Charecter>(game_, *this, bubbleW);

    setTheMapLevelsBubblesOnTHeMap();

    // A small stock of hidden coins, used in turn by moveCoinToGetCharacter.
    for (auto& coin : flyCoins) {
        coin = add<engine::Image>(game_.tex("coin"));
        coin->name = "flyCoin";
        coin->touchable = false;
        coin->visible = false;
        coin->setSize(0.4f * bubbleW, 0.4f * bubbleW);
        coin->alignPivotCenter();
    }

    if (game_.back) {
        game_.back->removeFromParent();
        game_.back = nullptr;
    }
    // The counter was just added to the game above these buttons, so they are shown and raised
    // again.
    for (auto* b : {game_.greeting, game_.parentsScreen, game_.stampsScreen}) {
        b->visible = true;
        game_.moveToTop(b);
    }
}

// The figure stands up and to the left of the bubble's corner: with bubbleW = 60, 12 pixels left
// and about 38 up. The index must be that of an existing bubble.
engine::Point Map::characterSpot(int index) const {
    const auto* bubble = mapEl[index];
    return {bubble->x - 0.2f * bubbleW, bubble->y - 0.4f * 1.5769f * bubbleW};
}

void Map::placeCharacter(int index, bool walk) {
    const auto spot = characterSpot(index);
    character->visible = true;
    moveToTop(character);
    if (walk) {
        // Stops a walk still under way, so that two tweens do not pull the figure to different
        // bubbles.
        game_.engine.tweens.removeTweensOf(*character);
        game_.engine.tweens.tween(*character, kWalkSeconds, engine::TweenTo{}.moveTo(spot.x, spot.y));
    } else {
        character->x = spot.x;
        character->y = spot.y;
    }
}

// Moves the right to open the menu from the old bubble to the new one, so an earlier bubble no
// longer answers through this handler. With -1 no bubble is current.
void Map::setCurrentBubble(int index) {
    if (currentBubble_ >= 0 && currentBubble_ < int(mapEl.size())) mapEl[currentBubble_]->onOpen = nullptr;
    currentBubble_ = index;
    if (index < 0) return;
    auto* bubble = mapEl[index];
    bubble->setSuccess(true);
    bubble->showBubble();
    bubble->visible = true;
    bubble->onOpen = [this] {
        // Checked at the moment of the tap, since the handler stays set while other screens are in
        // front or the maps scroll.
        if (game_.whichScreenMI == Game::MAP && !moveMaps) game_.changeState(Game::MENU_STATE);
    };
}

// Clears the target first, so an index past the end leaves none. Both lists are checked because
// mapEl can be longer than the current map: with 12 bubbles made and 8 rows in use, index 8 is
// refused.
void Map::makeFillTarget(int index) {
    fillTarget_ = -1;
    if (index < 0 || index >= int(mapEl.size()) || index >= int(progress.mapElements.size())) return;
    fillTarget_ = index;
    auto* bubble = mapEl[index];
    bubble->setSuccess(false);
    bubble->showFill(progress.bubbleFill);
    if (auto& count = progress.mapCurrentStep) {
        count->x = bubble->x;
        count->y = bubble->y;
    }
}

// Lays out the current map from progress, both at the start and after each scroll. Bubbles are
// reused from map to map and added only when the new one needs more; presents are made afresh.
void Map::setTheMapLevelsBubblesOnTHeMap() {
    const float W = float(game_.stageW), H = float(game_.stageH);
    progress.layOut();
    writeProgress("totallevel", progress.totallevel);

    // The old presents leave the display tree before the list forgets them.
    for (auto* p : bubblePresents)
        if (p) p->removeFromParent();
    bubblePresents.assign(progress.mapElements.size(), nullptr);

    const int now = progress.levelNow;
    for (int i = 0; i < int(progress.mapElements.size()); ++i) {
        const auto& row = progress.mapElements[i];
        const int number = progress.bubbleNumber(i);
        if (i >= int(mapEl.size())) {
            auto* bubble = add<MapElementStep>(game_, bubbleW, number, i < now);
            mapEl.push_back(bubble);
        } else {
            mapEl[i]->setNumber(number);
            mapEl[i]->setSuccess(i <= now);
            mapEl[i]->onOpen = nullptr;
        }
        auto* bubble = mapEl[i];
        bubble->showBubble();
        bubble->visible = true;
        bubble->x = float(row.x) * W;
        bubble->y = float(row.y) * H;
        // Only bubbles still ahead get a present. One already reached has none after a restart, so
        // payPresentAt finds nothing to pay a second time.
        if (i > now && row.suprizeType == 1) {
            auto* present = add<presentBubble>(game_, bubbleW, row);
            present->x = bubble->x - 1.2f * bubbleW;
            present->y = bubble->y - 0.8f * kPictureRatio * bubbleW;
            bubblePresents[i] = present;
        }
    }
    // Bubbles left over from a longer map stay hidden.
    for (int i = int(progress.mapElements.size()); i < int(mapEl.size()); ++i) mapEl[i]->visible = false;

    // The old index belonged to the previous map, so it is dropped before the new current bubble
    // is chosen.
    currentBubble_ = -1;
    setCurrentBubble(now);
    placeCharacter(now, false);
    // The bubbles now belong to the new map, so bookings may draw on them again.
    changingMap_ = false;
    makeFillTarget(now + 1);
    // Presents and the figure above the bubbles, the figure above everything.
    for (auto* p : bubblePresents)
        if (p) moveToTop(p);
    moveToTop(character);
    if (chooseC) moveToTop(chooseC);
}

// Needs at least one coin in the ledger but spends none. Each call starts its own timer, so quick
// calls in a row each book a unit 400 ms after they were made.
void Map::fillTheBubble() {
    if (game_.ledger.numberOfCoins() == 0) {
        game_.playSound->PlaySoundNow("GoGetCoins");
        return;
    }
    game_.playSound->PlaySoundNow("coinToPay");
    // Progress costs no coins: the flight is only the time the unit takes to arrive.
    game_.engine.timers.after(kBookingMs, lifetime(), [this] { bookUnit(); });
}

void Map::bookUnit() {
    // Checked when the timer fires, as progress may have changed since the call that started it.
    if (!progress.mapCurrentStep) return;
    const auto booking = progress.book();
    // While the map changes, the old map's bubbles are no fill targets any more.
    if (booking.shownStage >= 0 && fillTarget_ >= 0 && !changingMap_) mapEl[fillTarget_]->showFill(booking.shownStage);
    showCoins(game_.ledger.numberOfCoins());
    if (booking.reachedPrice) {
        // Coins are saved before the level moves on.
        game_.ledger.save();
        jumpToNextLevel();
    }
}

// Has three outcomes: nothing more to reach, a step to the next bubble on this map, or a change of
// map. The last one only starts here; loadNewMap and update carry it through.
void Map::jumpToNextLevel() {
    game_.playSound->PlaySoundNow("nextLevel");
    const auto result = progress.advance();
    if (result.kind == MapProgress::Advance::Finished) return;
    if (result.kind == MapProgress::Advance::NextBubble) {
        writeProgress("levelNow", progress.levelNow);
        const int now = progress.levelNow;
        setCurrentBubble(now);
        placeCharacter(now, true);
        if (!progress.finished()) {
            makeFillTarget(now + 1);
        } else {
            // Once progress is finished no bubble fills any more, but the count is still moved to
            // the bubble after the current one.
            fillTarget_ = -1;
            if (auto& count = progress.mapCurrentStep) {
                count->x = mapEl[now + 1]->x;
                count->y = mapEl[now + 1]->y;
            }
        }
        payPresentAt(now);
        return;
    }
    // The child has reached the map's last bubble: on to the next map. Killed between any two
    // of these writes, the next start restores to the new map's first bubble.
    writeProgress("levelNow", MapProgress::movingTo(progress.mapNumber));
    // The present is paid while the old map's list still stands; the next layout replaces that
    // list.
    payPresentAt(result.reached);
    setCurrentBubble(-1);
    fillTarget_ = -1;
    // Stays set through the loading and the scroll until the new bubbles are laid out. Meanwhile
    // bookings draw nothing and the pulse rests.
    changingMap_ = true;
    game_.mapNumber = progress.mapNumber;
    writeProgress("mapNumber", progress.mapNumber);
    writeProgress("levelNow", progress.levelNow);
    game_.utils->loadImage(mapPicture(progress.mapNumber),
                           [this](std::shared_ptr<engine::Texture> t) { loadNewMap(std::move(t)); }, lifetime());
}

void Map::payPresentAt(int index) {
    if (index < 0 || index >= int(bubblePresents.size()) || !bubblePresents[index]) return;
    auto* present = bubblePresents[index];
    bubblePresents[index] = nullptr;  // paid once
    present->flyThePrize();
}

// Two images take turns, and whichMapAlter names the one to fill next. With 2, map2 gets the
// picture and the value becomes 1, so the map after that goes into the first image and the picture
// on show is left untouched.
void Map::loadNewMap(std::shared_ptr<engine::Texture> picture) {
    const float W = float(game_.stageW), H = float(game_.stageH);
    auto region = engine::TextureRegion::whole(std::move(picture), "map");
    engine::Image* incoming;
    if (whichMapAlter == 2) {
        if (!map2) {
            map2 = static_cast<engine::Image*>(addChildAt(std::make_unique<engine::Image>(region), 0));
            map2->name = "mapPicture";
            map2->blend = false;
            map2->touchable = false;
        } else {
            map2->setTexture(region);  // the old texture is released with its last reference
        }
        incoming = map2;
        whichMapAlter = 1;
    } else {
        map->setTexture(region);
        incoming = map;
        whichMapAlter = 2;
    }
    incoming->setSize(W, H);
    incoming->x = 0;
    // Starts one full stage height above, so it slides down right behind the old picture.
    incoming->y = -H;
    incoming->visible = true;

    // Bubbles, presents and figure do not scroll; they are hidden until the new layout shows them
    // in their new places.
    for (auto* bubble : mapEl) bubble->visible = false;
    for (auto* p : bubblePresents)
        if (p) p->visible = false;
    character->visible = false;
    progress.startNewMap();
    moveMaps = true;
}

// Runs once a frame. Both pictures move down by the same whole number of pixels, so no gap opens
// between them.
void Map::update() {
    keepPulsing();
    if (!moveMaps) return;
    const float H = float(game_.stageH);
    const float step = std::round(kScrollStep * H);
    for (auto* picture : {map, map2})
        if (picture) picture->y += step;
    // For H = 750 the step is 4, and the outgoing picture passes 746.25 after 187 frames at y =
    // 748. The incoming one is then at -2, which the snap to 0 below corrects.
    const bool done = (map && map->y > kScrollEnd * H) || (map2 && map2->y > kScrollEnd * H);
    if (!done) return;
    moveMaps = false;
    // The picture that came in is the one last filled; snap it into place and drop the old one
    // from drawing (a stage height not divisible by the step leaves it a few pixels short).
    engine::Image* incoming = whichMapAlter == 1 ? map2 : map;
    engine::Image* outgoing = incoming == map ? map2 : map;
    incoming->y = 0;
    if (outgoing) outgoing->visible = false;
    // Progress has to settle on the new map's level first, because both the stored value and the
    // layout are taken from it.
    progress.finishScroll();
    writeProgress("levelNow", progress.levelNow);
    setTheMapLevelsBubblesOnTHeMap();
}

void Map::chooseCharacter() {
    if (!character) return;  // the figure comes with the map's picture; nothing to choose for before
    // Made at the first request and then kept; closing only minimizes it.
    if (!chooseC) chooseC = add<ChooseCharacter>(game_, *this, *character);
    chooseC->visible = true;
    moveToTop(chooseC);
}

bool Map::chooserOpen() const { return chooseC && chooseC->visible; }

void Map::closeChooser() {
    if (chooseC) chooseC->minimize();
}

void Map::moveCoinToGetCharacter(closeCharacter& card) {
    // The coin is counted into the character (and stored) before the lower balance is written: a
    // kill between the two gives the character the coin a moment early, never takes it for nothing.
    if (!ProgressRules::canPayCharacterCoin(game_.ledger.numberOfCoins()) || !chooseC || !chooseC->payCoin(card.index))
        return;
    game_.ledger.spend(1);
    game_.playSound->PlaySoundNow("coinToPay");

    auto* coin = flyCoins[nextFlyCoin_];
    nextFlyCoin_ = (nextFlyCoin_ + 1) % int(flyCoins.size());
    const float W = float(game_.stageW), H = float(game_.stageH);
    const engine::Point target = card.parent()->localToStage({card.x + 0.75f * card.cardW, 0});
    coin->x = 0.745f * W;
    coin->y = 0.052f * H;
    coin->visible = true;
    moveToTop(coin);
    // The coin flies into the card's counter; the card lives as long as the chooser, which lives
    // as long as the map.
    closeCharacter* paid = &card;
    game_.engine.tweens.tween(*coin, kPayCoinSeconds, engine::TweenTo{}.moveTo(target.x, 0.8f * H),
                              engine::Ease::EaseOut, 0, [this, coin, paid] {
                                  coin->visible = false;
                                  if (!paid->coinArrived()) return;
                                  game_.ledger.save();
                                  chooseC->openTheCharacter(paid->name);
                              });
}

// The current bubble swells a ring a couple of times, rests a few seconds and does it again, but
// only while the child looks at the map and could tap it; anything in front of it stops the pulse.
void Map::keepPulsing() {
    // Besides the screen state, this keeps currentBubble_ within the list, which swell relies on
    // when it reads the bubble.
    const bool wanted = game_.whichScreenMI == Game::MAP && visible && !moveMaps && !changingMap_ && currentBubble_ >= 0 &&
                        currentBubble_ < int(mapEl.size()) && !chooserOpen() && game_.engine.alerts.top() == nullptr;
    if (!wanted) {
        stopPulse();
        return;
    }
    // Called every frame, so it must leave a running swell or a rest alone. Otherwise it starts
    // the next swell, refilling the count when the last round is over.
    if (resting_ || (pulse && game_.engine.tweens.isTweening(*pulse))) return;
    if (swells_ == 0) swells_ = kPulseSwells;
    swell();
}

void Map::swell() {
    const auto* bubble = mapEl[currentBubble_];
    if (!pulse) {
        pulse = static_cast<engine::Image*>(addChildAt(std::make_unique<engine::Image>(game_.tex("backLevel")), 0));
        pulse->name = "currentBubblePulse";
        pulse->touchable = false;
    }
    // Just under the bubble, centred on it.
    const float w = 1.2f * bubbleW, h = 1.2f * kPictureRatio * bubbleW;
    pulse->setSize(w, h);
    const float s = pulse->scaleX;
    // The pivot is in unscaled units, so half the shown size is divided by the scale: a 100 pixel
    // picture shown 150 wide has scale 1.5 and pivot 75 / 1.5 = 50.
    pulse->pivotX = w / 2 / s;
    pulse->pivotY = h / 2 / pulse->scaleY;
    pulse->x = bubble->x + w / 2;
    pulse->y = bubble->y + h / 2;
    const int at = childIndex(bubble), from = childIndex(pulse);
    // Taking the ring out from below the bubble moves the bubble down one index. With the ring at
    // 0 and the bubble at 5, index 4 puts the ring directly beneath it; from above, the bubble's
    // own index does.
    setChildIndex(pulse, from < at ? at - 1 : at);
    pulse->visible = true;
    pulse->alpha = 0.8f;
    const float sx = pulse->scaleX, sy = pulse->scaleY;
    game_.engine.tweens.tween(*pulse, kPulseSwellSeconds,
                              engine::TweenTo{.scaleX = 1.45f * sx, .scaleY = 1.45f * sy, .alpha = 0.0f}, engine::Ease::EaseOut, 0,
                              pulseLife_.bind<>([this, sx, sy] {
                                  // Back to the resting scale, ready for the next swell. While
                                  // swells remain, keepPulsing starts the next one on a later
                                  // frame; after the last, the rest begins.
                                  pulse->scaleX = sx;
                                  pulse->scaleY = sy;
                                  pulse->visible = false;
                                  if (--swells_ > 0) return;
                                  resting_ = true;
                                  game_.engine.timers.after(kPulseRestMs, pulseLife_, [this] { resting_ = false; });
                              }));
}

// Called every frame while no pulse is wanted, so it returns early when nothing is running.
void Map::stopPulse() {
    if (!pulse || (!pulse->visible && !resting_ && swells_ == 0)) return;
    // Revoked before the state is cleared, so that a rest timer left from this round cannot end
    // the rest of a later one.
    pulseLife_.revoke();
    game_.engine.tweens.removeTweensOf(*pulse);
    pulse->visible = false;
    resting_ = false;
    swells_ = 0;
}
