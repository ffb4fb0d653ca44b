// Finger bookkeeping for the pinch.
#include "engine/Pinch.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Pinch::distance() const {
    if (fingers_.size() < 2) return 0;
    const float dx = fingers_[1].at.x - fingers_[0].at.x, dy = fingers_[1].at.y - fingers_[0].at.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool Pinch::feed(const TouchEvent& e) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == e.id; });
    switch (e.phase) {
        case TouchPhase::Began:
            if (it != fingers_.end()) fingers_.erase(it);  // its end was lost
            fingers_.push_back({e.id, e.stage});
            if (fingers_.size() == 2) rebase();
            break;
        case TouchPhase::Moved:
            if (it != fingers_.end()) it->at = e.stage;
            break;
        case TouchPhase::Ended:
            if (it != fingers_.end()) {
                const bool pairChanged = it - fingers_.begin() < 2;
                fingers_.erase(it);
                // A finger of the pair lifted: the next pair measures from where it stands.
                if (pairChanged && fingers_.size() >= 2) rebase();
            }
            break;
        case TouchPhase::Hover:
            break;
    }
    return pinching();
}

}  // namespace engine
