// The stage: root of the scene, its size in pixels, touch dispatch, the back key and the
// life-cycle events. Touches are delivered between frames: a touch that begins goes to the deepest
// visible touchable node under it and stays with that node until it ends. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace engine {

class Stage {
public:
    Stage(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int w, int h) { width_ = w; height_ = h; }

    Node& root() { return root_; }
    const Node& root() const { return root_; }

    // Input from the platform or the automation script.
    void touch(int id, TouchPhase phase, Point stagePos);
    Node* hitTest(Point stagePos);

    // Back key: returns true when the app handled it (suppressing the system's default, which on
    // desktop ends the app). With no handler set the default applies.
    std::function<bool()> onBackKey;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    bool active() const { return active_; }
    void setActive(bool a);  // runs the handlers on a change

    // Nodes removed from the tree are destroyed here, after the event or frame step that removed
    // them has finished.
    void retire(std::unique_ptr<Node> node) { retired_.push_back(std::move(node)); }
    void collectRetired();

    // An overlay above the scene, drawn last and hit first (modal alerts live here).
    Node& overlay() { return overlay_; }
    const Node& overlay() const { return overlay_; }

private:
    int width_, height_;
    Node root_;
    Node overlay_;
    bool active_ = true;
    struct Grab {
        int id;
        std::weak_ptr<char> alive;
        Node* target;
    };
    std::vector<Grab> grabs_;
    std::vector<std::unique_ptr<Node>> retired_;
};

}  // namespace engine
