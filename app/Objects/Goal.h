// One goal of letter football: the sign with its letter behind the goal frame, and the keeper in
// front of it, in one group placed at the goal's corner. Made once per screen and re-textured.
#pragma once
#include "engine/Nodes.h"

class readLetters;

class Goal : public engine::Node {
public:
    Goal(readLetters& screen, int index);

    // The letter on the sign: light on the dark sign, or dark on the plain one.
    void showLetter(int number, bool dark);
    // The sign alone turns dark or plain; the letter image stays as it is.
    void signDark(bool dark);
    void keeperPicture(int number);

    engine::Image* goal = nullptr;
    engine::Image* sign = nullptr;
    engine::Image* letter = nullptr;
    engine::Image* dino = nullptr;

private:
    readLetters& screen_;
};
