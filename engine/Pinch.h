// Two-finger pinching on one node, from its touch phases: the fingers on it in the order they came
// down (several touch ids), the distance between the first two, and a reference distance taken
// when the pair forms, which the caller moves on (rebase) each time it acts on a change. A pair
// forms whenever a second finger joins, whether or not both came down in the same frame.
// Main thread only.
#pragma once
#include <vector>

#include "engine/Node.h"

namespace engine {

class Pinch {
public:
    // Takes one touch event meant for the node; hovering is ignored. Returns true while two
    // fingers or more are on it.
    bool feed(const TouchEvent& e);
    int fingers() const { return int(fingers_.size()); }
    Point finger(int i) const { return fingers_.at(size_t(i)).at; }
    int fingerId(int i) const { return fingers_.at(size_t(i)).id; }
    bool pinching() const { return fingers_.size() >= 2; }
    float distance() const;   // between the first two fingers; 0 with fewer
    float reference() const { return reference_; }
    float change() const { return distance() - reference_; }  // > 0: the fingers spread
    void rebase() { reference_ = distance(); }
    void reset() { fingers_.clear(); reference_ = 0; }

private:
    struct Finger {
        int id;
        Point at;
    };
    std::vector<Finger> fingers_;
    float reference_ = 0;
};

}  // namespace engine
