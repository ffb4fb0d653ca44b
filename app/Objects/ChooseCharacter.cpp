#include "Objects/ChooseCharacter.h"

#include <algorithm>

#include "MainP/Game.h"
#include "Objects/Charecter.h"
#include "Objects/ProgressRules.h"
#include "Objects/SaveRetriveLocalStorage.h"
#include "Objects/StoredKeys.h"
#include "Objects/WindowFrame.h"
#include "Objects/closeCharacter.h"
#include "Objects/openCharacter.h"
#include "states/Map.h"

ChooseCharacter::ChooseCharacter(Game& game, Map& map, Charecter& figure) : game_(game), map_(map), figure_(figure) {
    name = "chooseCharacter";
    const float W = float(game.stageW), H = float(game.stageH);

    const auto stored = game.rt->readObjectArray("whichCloseGotOpend");
    const auto paid = game.rt->readObjectArray(storedkeys::kCharacterCoins);
    bool paidInFull = false;
    for (size_t i = 0; i < whichCloseGotOpend.size(); ++i) {
        whichCloseGotOpend[i] = i < stored.size() && stored[i].asBool(false);
        coinsPaid[i] = i < paid.size() ? int(std::clamp<int64_t>(paid[i].asInt(0), 0, ProgressRules::kCharacterPrice)) : 0;
        // Paid in full, but the app ended before the character was opened.
        if (!whichCloseGotOpend[i] && ProgressRules::characterOpens(coinsPaid[i])) whichCloseGotOpend[i] = paidInFull = true;
    }

    // Touches outside the window stop here instead of reaching the map's bubbles beneath.
    auto* shield = add<engine::Quad>(W, H, engine::Color{0, 0, 0, 0});
    shield->name = "chooserShield";
    shield->onTouch = [](const engine::TouchEvent& e) { e.stopPropagation(); };

    const float windowW = 1.1f * 0.55f * W, windowH = 0.75f * H, windowTop = 0.15f * H;
    const float windowX = (W - windowW) / 2;
    WindowFrame::add(*this, game, windowX, windowTop, windowW, windowH, "תומד רחב", 0.037f, "exitChooser",
                     [this] { minimize(); });

    // Each card has a slot of these fractions; the card keeps the shape it has on a 16:9 screen
    // and sits in the middle of its slot, so that no shape makes slivers or squat cards of them.
    const float slotW = 0.55f * W / 6, slotH = windowH / 3;
    cardW = std::min(slotW, slotH / kCardShape);
    cardH = std::min(slotH, kCardShape * cardW);
    const float gap = slotW / 3;
    const float rowLeft = W / 2 - (4 * slotW + 3 * gap) / 2 + (slotW - cardW) / 2;
    const float topRow = windowTop + 0.1f * H + (slotH - cardH) / 2;
    const float secondRow = topRow + 1.3f * slotH;
    for (int i = 0; i < 4; ++i) placeOpenCard(i + 1, rowLeft + i * (slotW + gap), topRow);
    for (int i = 0; i < 4; ++i) {
        const float x = rowLeft + i * (slotW + gap);
        if (whichCloseGotOpend[i]) {
            placeOpenCard(i + 5, x, secondRow);
        } else {
            auto* card = add<closeCharacter>(game, map, i, cardW, cardH, coinsPaid[i]);
            card->x = x;
            card->y = secondRow;
            closeCards[i] = card;
        }
    }
    if (paidInFull) writeFlags();
}

bool ChooseCharacter::payCoin(int index) {
    if (index < 0 || index >= int(coinsPaid.size()) || ProgressRules::characterOpens(coinsPaid[index])) return false;
    ++coinsPaid[index];
    engine::ValueList counts;
    for (int n : coinsPaid) counts.push_back(engine::Value(n));
    game_.rt->writeObjectArray(counts, storedkeys::kCharacterCoins);
    return true;
}

openCharacter* ChooseCharacter::placeOpenCard(int number, float x, float y) {
    auto* card = add<openCharacter>(game_, figure_, number, cardW, cardH);
    card->x = x;
    card->y = y;
    openCards[number - 1] = card;
    return card;
}

void ChooseCharacter::openTheCharacter(const std::string& cardName) {
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (cardName == std::to_string(i)) index = i;
    if (index < 0) return;
    // Coins still in flight when the price was reached arrive here again: nothing more to open.
    if (!openCards[index + 4]) {
        closeCharacter* locked = closeCards[index];
        const float x = locked ? locked->x : 0, y = locked ? locked->y : 0;
        if (locked) locked->visible = false;
        placeOpenCard(index + 5, x, y);
    }
    whichCloseGotOpend[index] = true;
    writeFlags();
}

void ChooseCharacter::writeFlags() {
    engine::ValueList flags;
    for (bool f : whichCloseGotOpend) flags.push_back(engine::Value(f));
    game_.rt->writeObjectArray(flags, "whichCloseGotOpend");
}
