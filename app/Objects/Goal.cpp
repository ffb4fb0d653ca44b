/*
 * Builds a goal from four images placed by the screen's rules, then changes only their textures.
 * Children draw in the order they are added, so the sign lies at the back, then the letter, the
 * frame and the keeper.
 */
#include "Objects/Goal.h"

#include <string>

#include "states/readLetters.h"

Goal::Goal(readLetters& screen, int index) : screen_(screen) {
    const auto& g = screen.rules().g;
    name = "goal" + std::to_string(index);
    // The index is not checked here; it must be valid for both goalX and goalKeepers.
    x = g.goalX[size_t(index)];
    y = g.goalY;

    sign = add<engine::Image>(screen.piece("whiteSign"));
    sign->name = "sign";
    sign->setSize(g.signW, g.signH);
    sign->x = g.signX;
    sign->y = g.signY;

    letter = add<engine::Image>(screen.piece("b1"));
    letter->name = "letter";
    letter->setSize(g.letterSide, g.letterSide);
    letter->x = g.letterX;
    letter->y = g.letterY;

    goal = add<engine::Image>(engine::TextureRegion::whole(screen.goalTexture(), "goal"));
    goal->name = "goalFrame";
    goal->setSize(g.goalW, g.frameH);

    const auto& k = screen.rules().goalKeepers[size_t(index)];
    dino = add<engine::Image>(screen.piece("goalKeeper" + std::to_string(k.picture)));
    dino->name = "dino";
    dino->setSize(g.keeperSide, g.keeperSide);
    dino->x = k.x;
    dino->y = k.y;
}

void Goal::showLetter(int number, bool dark) {
    signDark(dark);
    // Sign and letter change together to keep their contrast: number 5 with dark set gives
    // "blackSign" and "w5", otherwise "whiteSign" and "b5".
    letter->setTexture(screen_.piece((dark ? "w" : "b") + std::to_string(number)));
}

void Goal::signDark(bool dark) { sign->setTexture(screen_.piece(dark ? "blackSign" : "whiteSign")); }

void Goal::keeperPicture(int number) { dino->setTexture(screen_.piece("goalKeeper" + std::to_string(number))); }
