// Touch dispatch: hit test from the top (overlay first), the grab of a touch by the node it began
// on, bubbling to ancestors, and the life-cycle switch.
#include "engine/Stage.h"

#include <algorithm>

namespace engine {

Stage::Stage(int width, int height) : width_(width), height_(height) {
    root_.stage_ = this;
    overlay_.stage_ = this;
    root_.name = "root";
    overlay_.name = "overlay";
}

namespace {

Node* hitIn(Node& top, Point p) {
    if (!top.visible || !top.touchable) return nullptr;
    Matrix m = top.localTransform();
    if (m.a * m.d - m.b * m.c == 0) return nullptr;
    return top.hitTest(m.inverted().apply(p));
}

}  // namespace

Node* Stage::hitTest(Point p) {
    if (Node* n = hitIn(overlay_, p)) return n;
    return hitIn(root_, p);
}

void Stage::touch(int id, TouchPhase phase, Point p) {
    Node* target = nullptr;
    auto grab = std::find_if(grabs_.begin(), grabs_.end(), [id](const Grab& g) { return g.id == id; });
    switch (phase) {
        case TouchPhase::Began:
            if (grab != grabs_.end()) grabs_.erase(grab);  // its end was lost: start afresh
            // A touch on empty stage goes to the root, so stage-wide listeners still see it.
            target = hitTest(p);
            if (!target) target = &root_;
            grabs_.push_back({id, target->lifetime().watch(), target});
            break;
        case TouchPhase::Moved:
        case TouchPhase::Ended:
            if (grab == grabs_.end()) return;
            if (!grab->alive.expired()) target = grab->target;
            if (phase == TouchPhase::Ended) grabs_.erase(grab);
            break;
        case TouchPhase::Hover:
            target = hitTest(p);
            if (!target) target = &root_;
            break;
    }
    if (!target) return;

    TouchEvent e;
    e.id = id;
    e.phase = phase;
    e.stage = p;
    e.target = target;
    for (Node* n = target; n;) {
        // Handlers may take nodes out of the tree (they are retired, not freed, until the event
        // is over); stop climbing when the next node's callbacks are dead.
        Node* up = n->parent();
        std::weak_ptr<char> upAlive = up ? up->lifetime().watch() : std::weak_ptr<char>{};
        std::weak_ptr<char> self = n->lifetime().watch();
        n->handleTouch(e);
        if (!self.expired() && n->onTouch) {
            auto fn = n->onTouch;
            fn(e);
        }
        if (e.stopped || !up || upAlive.expired()) break;
        n = up;
    }
}

void Stage::collectRetired() {
    // A dying node may retire others from its destructor; those go in the next round.
    while (!retired_.empty()) {
        std::vector<std::unique_ptr<Node>> now;
        now.swap(retired_);
        now.clear();
    }
}

void Stage::setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    auto& handler = a ? onActivate : onDeactivate;
    if (handler) handler();
}

}  // namespace engine
