/*
 * Lays a square picture button in the middle of a card background; a tap asks the figure to change
 * to this card's character. The handler keeps a reference to the figure, which must therefore
 * outlive the button.
 */
#include "Objects/openCharacter.h"

#include "MainP/Game.h"
#include "Objects/Charecter.h"

openCharacter::openCharacter(Game& game, Charecter& figure, int n, float cardW, float cardH) : number(n) {
    name = "openCharacter" + std::to_string(n);
    auto* back = add<engine::Image>(game.tex("characterBack"));
    back->setSize(cardW, cardH);
    back->touchable = false;
    picture = add<engine::Button>(game.tex("character" + std::to_string(n)),
                                  [&figure, n] { figure.replaceCharacter(n); });
    picture->name = std::to_string(n);
    const float s = 0.82f * cardW;
    picture->setSize(s, s);
    picture->x = (cardW - s) / 2;
    picture->y = (cardH - s) / 2;
}
