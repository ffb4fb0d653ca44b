// The ice block of the penguin game: twelve places in two rows holding the letter pieces, and
// their dragging onto the floes. Positions are in the block's own frame (its top-left corner).
#pragma once
#include <vector>

#include "engine/Nodes.h"
#include "states/IceRules.h"

class Ice;

class IceMidUp : public engine::Node {
public:
    IceMidUp(Ice& ice, engine::TextureRegion block);

    void setLocations();  // every place free again
    void setLetters();    // deals the pieces of the screen's letters on the places
    void update();        // the drag step, once a frame while dragging is on
    // Shows the pieces of the first `letters` letters and hides the others.
    void showLetters(int letters);
    // Shows the pieces of letter k (1..12) and returns how many there are.
    int showLetter(int k);

    std::vector<engine::Image*> lettersParts;
    int counterSuccess = 0;

    engine::Image* dragged() const { return dragged_; }

private:
    struct Piece {
        int letter = 0;  // 1..12, 0 for an empty image
        int place = -1;
        bool placed = false;
    };
    void touched(size_t i, const engine::TouchEvent& e);
    void putBack(size_t i);

    Ice& ice_;
    engine::Image* block_ = nullptr;
    std::vector<Piece> pieces_;
    std::vector<int> freePlaces_;
    engine::Image* dragged_ = nullptr;
    size_t draggedIndex_ = 0;
    IceRules::Point pointer_;
    int touchId_ = -1;
};
