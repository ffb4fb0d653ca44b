// One column of the word window: the target square `up`, where a letter lands, and 1.5 squares
// below it the source square `buttom`, where a scrambled letter waits. Columns are numbered 0 to
// 5 from the right (`where`).
#pragma once
#include "engine/Nodes.h"

class ManageWords;

class WordsLetterStart : public engine::Node {
public:
    WordsLetterStart(ManageWords& manW, int where, engine::TextureRegion target, engine::TextureRegion source, float s);

    engine::Image* up = nullptr;
    engine::Image* buttom = nullptr;
    int where;
    ManageWords& manW;

    static constexpr float kBelow = 1.5f;  // squares from the target's top to the source's top
};
