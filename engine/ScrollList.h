// A vertical scrolling list of picture items, as a phone's list behaves: each item is a square
// skin (another skin while it is selected) with its picture in the middle; a finger drags the
// list, and on letting go it glides on and slows down; a tap on an item selects it and reports
// the change; scrollToItem brings an item into view, animated. Items outside the list's box are
// cut off at its edges. The list advances itself on the frames it moves, through the Timers it is made with
// (advance() is public for tests that step it by hand). Main thread only.
#pragma once
#include <functional>
#include <vector>

#include "engine/Nodes.h"
#include "engine/Timers.h"

namespace engine {

class ScrollList : public Node {
public:
    struct Style {
        TextureRegion skin, selectedSkin;
        float width = 100, height = 300;  // the list's box
        float itemSize = 80;              // square items, centred across the box
        float gap = 10;                   // above the first item, between items and below the last
    };

    // An item: the skin with its picture, drawn clipped to the list's box.
    class Item : public Node {
    public:
        Item(ScrollList& list, int index, TextureRegion picture, float pictureSize);
        int index() const { return index_; }
        const TextureRegion& picture() const { return picture_; }
        const char* kind() const override { return "listitem"; }
        std::string textureName() const override { return picture_.name; }
        void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

    protected:
        Rect contentRect() const override;

    private:
        ScrollList& list_;
        int index_;
        TextureRegion picture_;
        float pictureSize_;
    };

    // Distance a finger must move before a touch becomes a drag instead of a tap.
    static constexpr float kDragStart = 8;
    // Gliding: the speed left after a second (a phone's "normal" deceleration), and the speed
    // below which it stops (pixels a second).
    static constexpr double kGlideKeptPerSecond = 0.13;
    static constexpr double kGlideStop = 20;
    static constexpr double kSnapBackSeconds = 0.3;  // back inside after being dragged past an end

    ScrollList(Timers& timers, Style style);

    // Empties the list and fills it with these pictures, each drawn pictureSize square; scrolled
    // to the top, nothing selected.
    void setItems(std::vector<TextureRegion> pictures, float pictureSize);
    int numItems() const { return int(items_.size()); }
    Item* item(int index) const { return items_.at(size_t(index)); }

    int selectedIndex() const { return selected_; }  // -1: none
    // Selects without reporting (onSelect runs only for the child's own taps).
    void setSelectedIndex(int index);
    // A tap chose a different item than the selected one (index from 0).
    std::function<void(int)> onSelect;

    // Scrolls so that the item lies wholly in view, moving as little as that needs, over `seconds`
    // (0: at once), easing out.
    void scrollToItem(int index, double seconds);
    float scrollPosition() const { return scroll_; }
    float maxScroll() const;
    void setScrollPosition(float y);  // clamped; stops any motion
    // Being dragged, gliding, snapping back or animating towards an item.
    bool isScrolling() const { return dragging_ || motion_ != Motion::None; }

    void advance(double dt);
    // Off: touches neither scroll nor select (they still reach onTouch).
    bool interactive = true;

    const Style& style() const { return style_; }
    const char* kind() const override { return "list"; }
    Rect localBounds() const override { return {0, 0, style_.width, style_.height}; }
    Node* hitTest(Point local) override;

protected:
    Rect contentRect() const override { return {0, 0, style_.width, style_.height}; }
    void handleTouch(const TouchEvent& e) override;

private:
    enum class Motion { None, Glide, Animate };
    void layout();
    void animateTo(float target, double seconds);
    float clamp(float y) const;

    Timers& timers_;
    Style style_;
    std::vector<Item*> items_;
    int selected_ = -1;
    float scroll_ = 0;

    // The finger on the list.
    int touchId_ = -1;
    bool dragging_ = false;
    bool stoppedMotion_ = false;  // the touch stopped a glide: it is no tap
    float downY_ = 0, downScroll_ = 0;
    struct Sample {
        double t;
        float scroll;
    };
    std::vector<Sample> samples_;

    Motion motion_ = Motion::None;
    double velocity_ = 0;  // pixels a second, while gliding
    float from_ = 0, to_ = 0;
    double elapsed_ = 0, duration_ = 0;
};

}  // namespace engine
