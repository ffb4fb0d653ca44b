// The list's scrolling (drag, glide, snap back, animated scroll), its taps and its clipped items.
#include "engine/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/RenderContext.h"

namespace engine {

namespace {

// A finger that rests before lifting adds time but no movement, so a short window lets the glide
// reflect the last flick, not the whole drag.
constexpr double kVelocityWindow = 0.1;  // seconds of finger movement the glide's speed is taken from

// The part of dest between top and bottom (local y), with the matching part of the region.
bool clipQuad(Rect& dest, Rect& region, float top, float bottom) {
    // A dest at y -10, 40 high, cut to 0..100 keeps 0..30: v0 is 0.25 and v1 is 1, so a region 80
    // high starts 20 lower and is 60 high.
    const float y0 = std::max(dest.y, top), y1 = std::min(dest.bottom(), bottom);
    // On false both rectangles are left as they were. The height test also guards the divisions
    // below.
    if (y1 <= y0 || dest.h <= 0) return false;
    const float v0 = (y0 - dest.y) / dest.h, v1 = (y1 - dest.y) / dest.h;
    region = {region.x, region.y + region.h * v0, region.w, region.h * (v1 - v0)};
    dest = {dest.x, y0, dest.w, y1 - y0};
    return true;
}

// Takes dest by value because clipQuad rewrites it. A missing texture or a quad wholly outside the
// box draws nothing.
void drawClipped(RenderContext& ctx, const TextureRegion& t, Rect dest, float top, float bottom,
                 const Matrix& toStage, float alpha) {
    if (!t) return;
    Rect region = t.region;
    if (clipQuad(dest, region, top, bottom)) ctx.quad(t.texture.get(), region, dest, toStage, {}, alpha, true);
}

}  // namespace

// --- Item ----------------------------------------------------------------------------------------

ScrollList::Item::Item(ScrollList& list, int index, TextureRegion picture, float pictureSize)
    : list_(list), index_(index), picture_(std::move(picture)), pictureSize_(pictureSize) {}

Rect ScrollList::Item::contentRect() const {
    const float s = list_.style().itemSize;
    return {0, 0, s, s};
}

void ScrollList::Item::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    const float s = list_.style().itemSize;
    // The list's box in this item's space (items are only ever moved, never scaled).
    const float top = -y, bottom = list_.style().height - y;
    // The skin is looked up at each draw, so a change of selection needs no update of the items.
    const TextureRegion& skin = list_.selectedIndex() == index_ ? list_.style().selectedSkin : list_.style().skin;
    drawClipped(ctx, skin, {0, 0, s, s}, top, bottom, toStage, alpha);
    if (picture_) {
        // The picture keeps its shape inside its square.
        const float pw = picture_.width(), ph = picture_.height();
        // The longer side becomes pictureSize_: 200 x 100 at size 50 gives k = 0.25 and a 50 x 25
        // quad. An empty picture gets k = 0, and clipQuad then rejects its zero height.
        const float k = pw > 0 && ph > 0 ? pictureSize_ / std::max(pw, ph) : 0;
        const float w = pw * k, h = ph * k;
        drawClipped(ctx, picture_, {(s - w) / 2, (s - h) / 2, w, h}, top, bottom, toStage, alpha);
    }
}

// --- ScrollList ----------------------------------------------------------------------------------

ScrollList::ScrollList(Timers& timers, Style style) : timers_(timers), style_(std::move(style)) {
    // Frames only while it moves; after a rest the first step is one frame long.
    timers_.everyFrameWhile(lifetime(), [this, last = -1.0]() mutable {
        const double now = timers_.now();
        // Without the 0.25 s limit, the first step after a rest would cover the whole rest at once
        // and a new animation could finish in one frame.
        const double dt = last < 0 || now - last > 0.25 ? 1.0 / 60 : now - last;
        last = now;
        advance(dt);
        return isScrolling();
    });
}

// Refilling also forgets the finger that is down, so its later moves and its release are ignored.
// The selection is cleared without calling onSelect.
void ScrollList::setItems(std::vector<TextureRegion> pictures, float pictureSize) {
    // items_ holds plain pointers to the children, so both must be emptied together.
    removeChildren();
    items_.clear();
    selected_ = -1;
    touchId_ = -1;
    dragging_ = false;
    motion_ = Motion::None;
    scroll_ = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        // The index is the item's place in items_; layout() derives its position from it and a tap
        // reports it.
        auto* it = add<Item>(*this, int(i), std::move(pictures[i]), pictureSize);
        it->name = "item" + std::to_string(i + 1);
        items_.push_back(it);
    }
    layout();
}

void ScrollList::setSelectedIndex(int index) { selected_ = index >= 0 && index < numItems() ? index : -1; }

float ScrollList::maxScroll() const {
    // There is a gap before the first item and after each one: 5 items of 50 with gaps of 10 take
    // 310, so a box 200 high scrolls by up to 110. Content that fits gives 0.
    const float content = style_.gap + float(items_.size()) * (style_.itemSize + style_.gap);
    return std::max(0.0f, content - style_.height);
}

float ScrollList::clamp(float y) const { return std::clamp(y, 0.0f, maxScroll()); }

void ScrollList::setScrollPosition(float y) {
    scroll_ = clamp(y);
    motion_ = Motion::None;
    layout();
}

// Must run after each change of scroll_, since the items' positions and visibility are derived
// from it only here.
void ScrollList::layout() {
    const float x0 = (style_.width - style_.itemSize) / 2;
    for (Item* it : items_) {
        it->x = x0;
        it->y = style_.gap + float(it->index()) * (style_.itemSize + style_.gap) - scroll_;
        // Wholly outside the box: neither drawn nor touched.
        it->visible = it->y < style_.height && it->y + style_.itemSize > 0;
    }
}

void ScrollList::animateTo(float target, double seconds) {
    // A zero duration must not reach advance(), which divides by it.
    if (seconds <= 0 || target == scroll_) {
        scroll_ = target;
        motion_ = Motion::None;
        layout();
        return;
    }
    motion_ = Motion::Animate;
    from_ = scroll_;
    to_ = target;
    elapsed_ = 0;
    duration_ = seconds;
}

void ScrollList::scrollToItem(int index, double seconds) {
    if (index < 0 || index >= numItems()) return;
    const float top = style_.gap + float(index) * (style_.itemSize + style_.gap);
    // Moves by the least distance that shows the item with its gaps. With items of 50, gaps of 10
    // and height 200, index 4 has top 250, so from 0 the target is 110. If the box is too small
    // for both edges, the bottom one wins.
    float target = scroll_;
    if (top - style_.gap < scroll_) target = top - style_.gap;
    if (top + style_.itemSize + style_.gap > scroll_ + style_.height)
        target = top + style_.itemSize + style_.gap - style_.height;
    animateTo(clamp(target), seconds);
}

void ScrollList::advance(double dt) {
    if (dt <= 0) return;
    switch (motion_) {
        case Motion::None:
            return;
        case Motion::Glide: {
            // The speed decays exponentially, and the step is its integral over dt, so the glide
            // covers the same distance at any frame rate. kGlideKeptPerSecond must lie between 0
            // and 1, as a logarithm of 0 would divide by zero.
            const double kept = std::pow(kGlideKeptPerSecond, dt);
            // The distance covered while the speed decays over dt.
            const double step = velocity_ * (kept - 1) / std::log(kGlideKeptPerSecond);
            velocity_ *= kept;
            float next = scroll_ + float(step);
            // A glide stops dead at either end; only a drag can go past it.
            if (next <= 0 || next >= maxScroll() || std::fabs(velocity_) < kGlideStop) {
                next = clamp(next);
                motion_ = Motion::None;
            }
            scroll_ = next;
            break;
        }
        case Motion::Animate: {
            elapsed_ += dt;
            const double t = std::min(1.0, elapsed_ / duration_);
            // Fast at first, then slowing: halfway through the time, 0.875 of the way is done. At
            // t = 1 it is exactly 1, so the scroll lands on to_.
            const double eased = 1 - (1 - t) * (1 - t) * (1 - t);
            scroll_ = float(from_ + (to_ - from_) * eased);
            if (t >= 1) motion_ = Motion::None;
            break;
        }
    }
    layout();
}

Node* ScrollList::hitTest(Point local) {
    // Items cut by the box still reach beyond it; this keeps their hidden parts from being
    // touched.
    if (!contentRect().contains(local.x, local.y)) return nullptr;
    return Node::hitTest(local);
}

void ScrollList::handleTouch(const TouchEvent& e) {
    // If interactive is switched off during a touch, the finger being followed still gets its
    // moves and release, so the drag can end.
    if (!interactive && touchId_ < 0) return;
    const double now = timers_.now();
    const Point p = stageToLocal(e.stage);
    switch (e.phase) {
        case TouchPhase::Began:
            if (touchId_ >= 0) return;  // one finger scrolls; others are ignored
            touchId_ = e.id;
            dragging_ = false;
            // Remembered until release, so that a touch which only halts a glide doesn't also
            // select an item.
            stoppedMotion_ = motion_ == Motion::Glide;
            if (motion_ == Motion::Glide) motion_ = Motion::None;
            downY_ = p.y;
            downScroll_ = scroll_;
            samples_.assign(1, {now, scroll_});
            break;
        case TouchPhase::Moved: {
            if (e.id != touchId_) return;
            const float dy = p.y - downY_;
            if (!dragging_ && std::fabs(dy) >= kDragStart) {
                dragging_ = true;
                motion_ = Motion::None;
                downY_ += dy > 0 ? kDragStart : -kDragStart;  // no jump by the distance that started it
            }
            if (!dragging_) return;
            // A finger moving down lowers the scroll. Halving past an end turns -40 into -20, and
            // 150 into 130 when maxScroll() is 110.
            float y = downScroll_ - (p.y - downY_);
            // Past an end the list follows the finger at half the distance, as a phone's does.
            if (y < 0) y /= 2;
            if (y > maxScroll()) y = maxScroll() + (y - maxScroll()) / 2;
            scroll_ = y;
            samples_.push_back({now, scroll_});
            while (samples_.size() > 2 && now - samples_.front().t > kVelocityWindow) samples_.erase(samples_.begin());
            layout();
            break;
        }
        case TouchPhase::Ended: {
            if (e.id != touchId_) return;
            touchId_ = -1;
            if (dragging_) {
                dragging_ = false;
                // Released past an end, the list animates back to it and the finger's speed is
                // dropped.
                if (scroll_ < 0 || scroll_ > maxScroll()) {
                    animateTo(clamp(scroll_), kSnapBackSeconds);
                    return;
                }
                const Sample& first = samples_.front();
                // Speed is averaged from the oldest sample kept up to the release: 50 units in 0.1
                // s gives 500 per second. A zero span gives no glide.
                const double span = now - first.t;
                velocity_ = span > 0 ? (scroll_ - first.scroll) / span : 0;
                if (std::fabs(velocity_) >= kGlideStop) motion_ = Motion::Glide;
                return;
            }
            if (stoppedMotion_) return;
            // A tap: the item under the finger, if it is still there.
            for (Node* n = e.target; n && n != this; n = n->parent()) {
                // The target may be nested inside an item, so climb to the list's direct child.
                // The cast below relies on those children all being Items.
                if (n->parent() != this) continue;
                auto* it = static_cast<Item*>(n);
                const Point q = it->stageToLocal(e.stage);
                // The finger may have slid off the item, or the item may have moved, since the
                // touch began.
                if (!it->visible || !Rect{0, 0, style_.itemSize, style_.itemSize}.contains(q.x, q.y)) return;
                if (!contentRect().contains(p.x, p.y)) return;
                // Tapping the selected item again doesn't call onSelect.
                if (it->index() == selected_) return;
                // Set before the call, so the handler already sees the new selection; after it,
                // the item may be gone and must not be used.
                selected_ = it->index();
                if (onSelect) {
                    auto fn = onSelect;  // the handler may refill the list
                    fn(selected_);
                }
                return;
            }
            break;
        }
        case TouchPhase::Hover:
            break;
    }
}

}  // namespace engine
