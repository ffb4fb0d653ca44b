// The scene graph: a tree of nodes, each with position, scale, pivot, rotation, opacity,
// visibility, a touchable switch, a name and child order. Parents own their children.
// Sizes follow one rule: width()/height() are the node's bounds in its parent's space, and
// setWidth()/setHeight() change scaleX/scaleY to reach them.
//
// Redrawing only what changed needs nothing from a node kind: each frame the renderer compares
// the triangles every node's draw() emits with those of the picture it drew last, so a node that
// moved, turned, faded, was re-textured, shown, hidden, reordered or re-shaped (and everything
// inside it) is redrawn wherever it was and is. Two rules keep that true for a new kind:
//   - draw() emits everything the node looks like, from its state alone (no clocks, no counters);
//   - a Texture's pixels never change once made: to show new pixels, make a new texture.
// Something that moves by itself must advance from a tween or a per-frame callback (Timers),
// which also keep the window awake while they run.
// Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Lifetime.h"

namespace engine {

class RenderContext;
class Stage;

enum class TouchPhase { Began, Moved, Ended, Hover };

struct TouchEvent {
    int id = 0;  // finger (several may be down at once)
    TouchPhase phase = TouchPhase::Began;
    Point stage;        // stage pixels
    class Node* target = nullptr; // the node the hit test found when the touch began
    mutable bool stopped = false;
    void stopPropagation() const { stopped = true; }
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Transform and look. rotation is in radians, about the pivot.
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float pivotX = 0, pivotY = 0;
    float rotation = 0;
    float alpha = 1;
    bool visible = true;
    bool touchable = true;
    std::string name;

    // Called for touches whose target is this node or one of its descendants (bubbling upwards
    // until a handler calls stopPropagation).
    std::function<void(const TouchEvent&)> onTouch;

    // Children, bottom to top.
    Node* addChild(std::unique_ptr<Node> child);
    Node* addChildAt(std::unique_ptr<Node> child, int index);
    template <class T, class... Args>
    T* add(Args&&... args) {
        return static_cast<T*>(addChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Takes a child out and hands it back (nullptr if it is not a child of this node).
    std::unique_ptr<Node> removeChild(Node* child);
    // Takes this node out of its parent and destroys it once the current event or frame step has
    // finished, so a node may remove itself from inside its own callback.
    void removeFromParent();
    void removeChildren();  // the same for every child
    void moveToTop(Node* child);
    void setChildIndex(Node* child, int index);
    int childIndex(const Node* child) const;
    int numChildren() const { return int(children_.size()); }
    Node* childAt(int i) const { return children_[i].get(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }
    Node* childByName(const std::string& n) const;  // direct children only

    // Geometry.
    Matrix localTransform() const;
    Matrix stageTransform() const;      // to stage pixels
    Point stageToLocal(Point p) const;
    Point localToStage(Point p) const;
    // Unscaled content rectangle in this node's own space (leaf content plus children).
    virtual Rect localBounds() const;
    Rect bounds() const;       // in the parent's space
    Rect stageBounds() const;  // in stage pixels
    float width() const { return bounds().w; }
    float height() const { return bounds().h; }
    void setWidth(float w);
    void setHeight(float h);
    void setSize(float w, float h) { setWidth(w); setHeight(h); }
    void setScale(float s) { scaleX = scaleY = s; }
    void alignPivotCenter();  // pivot at the centre of localBounds

    bool onStage() const;  // attached to the stage root (directly or through ancestors)
    Stage* stage() const;  // the stage this node is attached to, or nullptr
    bool shownOnStage() const;  // on stage and it and all its ancestors visible

    // Deepest visible, touchable node under the point (local coordinates), top child first.
    virtual Node* hitTest(Point local);

    // Callbacks bound to this lifetime die with the node or when revoke() is called.
    Lifetime& lifetime() { return lifetime_; }

    // Kind name for dumps ("node", "image", "button", "quad", "text", "systemtext", "shape").
    virtual const char* kind() const { return "node"; }
    // Texture name and text for dumps and for `tapnode`; empty when the node has none.
    virtual std::string textureName() const { return {}; }
    virtual std::string textValue() const { return {}; }

    // Drawing: the renderer calls draw() with the accumulated transform and opacity; leaf kinds
    // emit their geometry, then children are drawn. Drawing never changes state.
    virtual void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const;

protected:
    // Leaf content size (0 for a plain container).
    virtual Rect contentRect() const { return {}; }
    // A node kind's own reaction to a touch (a button's press and tap); runs before onTouch as
    // the event bubbles past this node.
    virtual void handleTouch(const TouchEvent& e) { (void)e; }

private:
    void revokeTree();
    friend class Stage;
    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;  // set on the stage's root and overlay only
    std::vector<std::unique_ptr<Node>> children_;
    Lifetime lifetime_;
};

}  // namespace engine
