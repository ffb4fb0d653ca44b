// The question board's word: eight letter pictures in a row, the first letter at the right, so
// the word reads right to left. Letter pictures are named by the Hebrew character itself, with
// its points after it for a pointed letter ("בַּ").
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Nodes.h"

class breakingBreaksWordElement : public engine::Node {
public:
    using Pictures = std::function<engine::TextureRegion(const std::string&)>;
    static constexpr int kSlots = 8;

    breakingBreaksWordElement(Pictures pictures, float letterW);
    // Shows the word's letters, pointed or not, in the first slots, from the right; the rest are hidden.
    void createWord(const std::string& word);

    const float letterW;
    std::vector<engine::Image*> slots;

private:
    Pictures pictures_;
};
