/*
 * Lays out a locked character's card in fractions of the card's size and keeps its paid count. The
 * picture and the plus sign both ask the map to send a coin to this card; coinArrived then counts
 * one coin and says whether the price is met. The count lives in memory here, and nothing in the
 * card saves it.
 */
#include "Objects/closeCharacter.h"

#include "MainP/Game.h"
#include "states/Map.h"

closeCharacter::closeCharacter(Game& game, Map& map, int i, float w, float h, int paidBefore)
    : index(i), howManyCoinsNow(paidBefore), cardW(w), cardH(h) {
    name = std::to_string(i);
    auto* back = add<engine::Image>(game.tex("characterBackLock"));
    back->setSize(cardW, cardH);
    back->touchable = false;

    auto pay = [&map, this] { map.moveCoinToGetCharacter(*this); };
    // Index 0 shows character5 and index 3 character8.
    picture = add<engine::Button>(game.tex("character" + std::to_string(5 + i)), pay);
    picture->name = "lockedCharacter" + std::to_string(5 + i);
    const float s = 0.7f * cardW;
    picture->setSize(s, s);
    picture->x = (cardW - s) / 2;
    picture->y = 0.12f * cardH;
    // Greyed, so that it reads as not yet the child's.
    picture->color = engine::Color::rgb(0x9a9aa8);

    auto* lock = add<engine::Image>(game.tex("characterBackLockSign"));
    lock->touchable = false;
    const float l = 0.3f * cardW;
    lock->setSize(l, l);
    lock->x = 0.04f * cardW;
    // Puts the lock's bottom edge level with the picture's.
    lock->y = picture->y + s - l;

    plus = add<engine::Button>(game.tex("plusSign"), pay);
    plus->name = "plusSign";
    const float p = 0.3f * cardW;
    plus->setSize(p, p);
    plus->x = cardW - p - 0.03f * cardW;
    plus->y = 0.03f * cardW;

    // The counter row at the bottom of the card, where the paid coins land.
    const float rowH = 0.18f * cardH, rowY = 0.78f * cardH;
    auto* coin = add<engine::Image>(game.tex("coinSparkling"));
    coin->touchable = false;
    coin->setSize(rowH, rowH);
    coin->x = 0.06f * cardW;
    coin->y = rowY;
    // The 0.16 is 0.06 before the coin, 0.04 after it and 0.06 left free at the card's right edge.
    txt = add<engine::BitmapText>(game.engine.fonts, cardW - rowH - 0.16f * cardW, rowH, "", "NumbersForMapCoin");
    txt->touchable = false;
    txt->x = coin->x + rowH + 0.04f * cardW;
    txt->y = rowY;
    showCount();
}

bool closeCharacter::coinArrived() {
    ++howManyCoinsNow;
    // The opening coin returns before the text is redrawn, so the counter still shows the count
    // before it.
    if (ProgressRules::characterOpens(howManyCoinsNow)) return true;
    showCount();
    return false;
}

void closeCharacter::showCount() {
    txt->text = std::to_string(howManyCoinsNow) + "/" + std::to_string(howManyCoinsToGetCharacter);
}
