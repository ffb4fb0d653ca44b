// Scene-graph node: child order, transforms, bounds, hit testing and deferred removal.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Stage.h"

namespace engine {

namespace {

bool emptyRect(const Rect& r) { return r.w <= 0 && r.h <= 0; }

Rect unite(const Rect& a, const Rect& b) {
    if (emptyRect(a)) return b;
    if (emptyRect(b)) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.right(), b.right()), y1 = std::max(a.bottom(), b.bottom());
    return {x0, y0, x1 - x0, y1 - y0};
}

// Axis-aligned box of a rectangle carried through m.
Rect transformRect(const Matrix& m, const Rect& r) {
    Point p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.right(), r.bottom()}),
                  m.apply({r.x, r.bottom()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Node::Node() = default;
Node::~Node() = default;

Node* Node::addChild(std::unique_ptr<Node> child) { return addChildAt(std::move(child), numChildren()); }

Node* Node::addChildAt(std::unique_ptr<Node> child, int index) {
    if (!child) return nullptr;
    index = std::clamp(index, 0, numChildren());
    child->parent_ = this;
    Node* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    return raw;
}

std::unique_ptr<Node> Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return out;
}

void Node::removeFromParent() {
    if (!parent_) return;
    Stage* s = stage();
    std::unique_ptr<Node> self = parent_->removeChild(this);
    // Whatever was bound to this node or anything inside it (tweens, timers, grabs) ends with its
    // removal, not when the node is finally destroyed after the frame.
    revokeTree();
    if (s)
        s->retire(std::move(self));
    // Off stage nothing can be running inside it, so it goes at once.
}

void Node::revokeTree() {
    lifetime_.revoke();
    for (auto& c : children_) c->revokeTree();
}

void Node::removeChildren() {
    while (!children_.empty()) children_.back()->removeFromParent();
}

void Node::moveToTop(Node* child) { setChildIndex(child, numChildren() - 1); }

void Node::setChildIndex(Node* child, int index) {
    int from = childIndex(child);
    if (from < 0) return;
    std::unique_ptr<Node> c = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, std::move(c));
}

int Node::childIndex(const Node* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

Node* Node::childByName(const std::string& n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

Matrix Node::localTransform() const {
    float cs = std::cos(rotation), sn = std::sin(rotation);
    Matrix m{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, 0, 0};
    m.tx = x - (m.a * pivotX + m.c * pivotY);
    m.ty = y - (m.b * pivotX + m.d * pivotY);
    return m;
}

Matrix Node::stageTransform() const {
    Matrix m = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Point Node::stageToLocal(Point p) const { return stageTransform().inverted().apply(p); }
Point Node::localToStage(Point p) const { return stageTransform().apply(p); }

Rect Node::localBounds() const {
    Rect r = contentRect();
    for (auto& c : children_) r = unite(r, c->bounds());
    return r;
}

Rect Node::bounds() const {
    Rect lb = localBounds();
    Rect r = transformRect(localTransform(), lb);
    if (emptyRect(lb)) return {r.x, r.y, 0, 0};
    return r;
}

Rect Node::stageBounds() const {
    Rect lb = localBounds();
    Rect r = transformRect(stageTransform(), lb);
    if (emptyRect(lb)) return {r.x, r.y, 0, 0};
    return r;
}

namespace {

// The bounds' width of a w0 x h0 box scaled by (sx, sy) and turned by r is
// |sx w0 cos r| + |sy h0 sin r| (the height likewise with the axes swapped); solving that for
// the one scale makes the extent exact even when turned. Nothing when the turn leaves that
// scale no say, or the other axis alone is already wider than wanted.
std::optional<float> scaleForExtent(float want, float own, float other, float otherScale, float scale,
                                    float rotation) {
    float cs = std::fabs(std::cos(rotation)), sn = std::fabs(std::sin(rotation));
    float fixed = std::fabs(otherScale) * other * sn;
    float sign = scale < 0 ? -1.0f : 1.0f;
    if (cs * own > 1e-6f && want >= fixed) return sign * (want - fixed) / (cs * own);
    return std::nullopt;
}

}  // namespace

void Node::setWidth(float w) {
    if (scaleX == 0) scaleX = 1;
    Rect lb = localBounds();
    if (lb.w <= 0) return;
    if (auto s = scaleForExtent(w, lb.w, lb.h, scaleY, scaleX, rotation)) {
        scaleX = *s;
    } else {
        float now = width();
        if (now > 0) scaleX *= w / now;
    }
}

void Node::setHeight(float h) {
    if (scaleY == 0) scaleY = 1;
    Rect lb = localBounds();
    if (lb.h <= 0) return;
    if (auto s = scaleForExtent(h, lb.h, lb.w, scaleX, scaleY, rotation)) {
        scaleY = *s;
    } else {
        float now = height();
        if (now > 0) scaleY *= h / now;
    }
}

void Node::alignPivotCenter() {
    Rect lb = localBounds();
    pivotX = lb.x + lb.w / 2;
    pivotY = lb.y + lb.h / 2;
}

Stage* Node::stage() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->stage_;
}

bool Node::onStage() const { return stage() != nullptr; }

bool Node::shownOnStage() const {
    const Node* n = this;
    for (; n->parent_; n = n->parent_)
        if (!n->visible) return false;
    return n->visible && n->stage_;
}

Node* Node::hitTest(Point local) {
    if (!visible || !touchable) return nullptr;
    for (int i = numChildren() - 1; i >= 0; --i) {
        Node* c = children_[i].get();
        if (!c->visible || !c->touchable) continue;
        Matrix m = c->localTransform();
        if (m.a * m.d - m.b * m.c == 0) continue;  // squashed flat: covers nothing
        if (Node* hit = c->hitTest(m.inverted().apply(local))) return hit;
    }
    Rect r = contentRect();
    if (!emptyRect(r) && r.contains(local.x, local.y)) return this;
    return nullptr;
}

void Node::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    for (auto& c : children_) {
        if (!c->visible || c->alpha <= 0) continue;
        c->draw(ctx, toStage * c->localTransform(), alpha * c->alpha);
    }
}

}  // namespace engine
