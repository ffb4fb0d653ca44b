// The sentence builder's sets, shared by the game and the asset baker: sets 1 to 35, each three
// words (content/sentences.tsv), and the sixteen easy ones a visit starts with.
#pragma once
#include <array>

namespace sentences {

constexpr int howmanySets = 35;
constexpr std::array<int, 16> easyNumbers = {1, 2, 3, 6, 8, 9, 13, 17, 18, 19, 20, 21, 22, 23, 24, 25};

}  // namespace sentences
