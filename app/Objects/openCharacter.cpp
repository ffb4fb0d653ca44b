#include "Objects/openCharacter.h"

#include "MainP/General.h"
#include "Objects/Charecter.h"

openCharacter::openCharacter(Charecter& figure, int n, float cardW, float cardH) : number(n) {
    name = "openCharacter" + std::to_string(n);
    auto* back = add<engine::Image>(General::tex("characterBack"));
    back->setSize(cardW, cardH);
    back->touchable = false;
    picture = add<engine::Button>(General::tex("character" + std::to_string(n)),
                                  [&figure, n] { figure.replaceCharacter(n); });
    picture->name = std::to_string(n);
    const float s = 0.82f * cardW;
    picture->setSize(s, s);
    picture->x = (cardW - s) / 2;
    picture->y = (cardH - s) / 2;
}
