/*
 * Draws modal alerts as node trees on the stage's overlay and keeps the open ones on a stack,
 * open_. show() has makeView() lay out the card from the alert's texts, then adds the touch
 * handling and records the view. A tap on a button, press() and dismiss() all end in choose(),
 * which drops the record, takes the view off the stage and posts the callback to the main queue.
 * attach() has to come before show().
 */
#include "engine/AlertOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Nodes.h"
#include "engine/TextCache.h"

namespace engine {
namespace {

// Proportions of the light alert, as fractions of the stage height (the card keeps its look on
// any stage size).
constexpr float kCardWidth = 0.80f;        // of the stage height, capped below
constexpr float kCardMaxWidth = 0.90f;     // of the stage width
constexpr float kPadding = 0.035f;
constexpr float kCorner = 0.018f;
constexpr float kTitleSize = 0.042f;
constexpr float kMessageSize = 0.034f;
constexpr float kButtonSize = 0.034f;
constexpr float kButtonRow = 0.085f;
constexpr float kGap = 0.02f;
constexpr float kHairline = 0.0015f;
constexpr float kShadowOffset = 0.006f;
// Estimate of a glyph's advance for sizing before a text cache is at hand.
constexpr float kAverageAdvance = 0.55f;

const Color kBackdrop{0, 0, 0, 110};
const Color kCard = Color::rgb(0xFFFFFF);
const Color kShadow{0, 0, 0, 40};
const Color kTitle = Color::rgb(0x202124);
const Color kMessage = Color::rgb(0x5F6368);
const Color kAccent = Color::rgb(0x1A73E8);
const Color kSeparator = Color::rgb(0xDADCE0);
const Color kPressed = Color::rgb(0xE8F0FE);

// Puts the shape together from a middle column, two side strips and a circle in each corner. Width
// and height must be at least twice the radius, or the inner rectangles get negative sizes.
void roundedRect(Shape& s, Rect r, float radius, Color c) {
    s.fillRect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
    s.fillRect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
    s.fillRect({r.right() - radius, r.y + radius, radius, r.h - 2 * radius}, c);
    s.fillCircle({r.x + radius, r.y + radius}, radius, c);
    s.fillCircle({r.right() - radius, r.y + radius}, radius, c);
    s.fillCircle({r.x + radius, r.bottom() - radius}, radius, c);
    s.fillCircle({r.right() - radius, r.bottom() - radius}, radius, c);
}

}  // namespace

// One matching character in the title, the message or a button label turns the whole alert right
// to left, text alignment and button order alike.
bool AlertOverlay::rightToLeft(const AlertRequest& a) {
    auto hebrewOrArabic = [](const std::string& s) {
        // Compares decoded code points, because the range means nothing for single UTF-8 bytes:
        // alef is U+05D0 and matches, though its bytes are D7 90.
        for (char32_t c : decodeUtf8(s))
            if (c >= 0x0590 && c <= 0x08FF) return true;
        return false;
    };
    if (hebrewOrArabic(a.title) || hebrewOrArabic(a.message)) return true;
    return std::any_of(a.buttons.begin(), a.buttons.end(), hebrewOrArabic);
}

// A measured height wins. With no text cache, or when it gives nothing or a zero height, the
// estimate below still reserves room for the text.
float AlertOverlay::textHeight(TextCache* measure, const std::string& text, float size, bool bold, float boxW) {
    if (text.empty()) return 0;
    if (measure) {
        TextCache::Request req;
        req.text = text;
        req.size = size;
        req.bold = bold;
        req.boxW = boxW;
        if (const TextCache::Rendered* r = measure->get(req); r && r->h > 0) return float(r->h);
    }
    // Breaks by character count, not at words. At size 20 a glyph counts as 11 wide, so a box of
    // 100 takes 9 per line; 20 characters make 3 lines and a height of 3 * 20 * 1.25 = 75.
    int lines = 1;
    float run = 0;
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n' || run + size * kAverageAdvance > boxW) {
            ++lines;
            run = 0;
        }
        if (c != U'\n') run += size * kAverageAdvance;
    }
    return float(lines) * size * 1.25f;
}

std::unique_ptr<Node> AlertOverlay::makeView(const AlertRequest& alert, float W, float H, TextCache* measure,
                                             std::vector<Node*>* cells) {
    const bool rtl = rightToLeft(alert);
    const HAlign start = rtl ? HAlign::Right : HAlign::Left;

    auto view = std::make_unique<Node>();
    view->name = "alert";
    Node* v = view.get();

    // The backdrop must stay the first child: show() finds it with childAt(0), and the card and
    // texts added later lie over it.
    auto* backdrop = v->add<Quad>(W, H, kBackdrop);
    backdrop->name = "alertBackdrop";

    // On a 1000 x 600 stage the height decides: min(480, 900) = 480. On a narrow 400 x 800 one the
    // width does: min(640, 360) = 360.
    const float cardW = std::min(kCardWidth * H, kCardMaxWidth * W);
    const float pad = kPadding * H;
    const float textW = cardW - 2 * pad;
    const float titleH = textHeight(measure, alert.title, kTitleSize * H, true, textW);
    const float messageH = textHeight(measure, alert.message, kMessageSize * H, false, textW);
    const float rowH = alert.buttons.empty() ? 0 : kButtonRow * H;
    // The gap separates title from message, so it is dropped when either is empty; textHeight()
    // gives 0 for the empty one.
    const float gap = alert.title.empty() || alert.message.empty() ? 0 : kGap * H;
    const float cardH = std::min(pad + titleH + gap + messageH + pad + rowH, 0.95f * H);
    const float cx = std::round((W - cardW) / 2), cy = std::round((H - cardH) / 2);

    auto* card = v->add<Shape>();
    card->name = "alertCard";
    roundedRect(*card, {cx, cy + kShadowOffset * H, cardW, cardH}, kCorner * H, kShadow);
    roundedRect(*card, {cx, cy, cardW, cardH}, kCorner * H, kCard);

    if (!alert.title.empty()) {
        auto* t = v->add<SystemText>(textW, titleH, alert.title, kTitleSize * H, kTitle);
        t->name = "alertTitle";
        t->bold = true;
        t->hAlign = start;
        t->x = cx + pad, t->y = cy + pad;
        t->touchable = false;
    }
    if (!alert.message.empty()) {
        auto* m = v->add<SystemText>(textW, messageH, alert.message, kMessageSize * H, kMessage);
        m->name = "alertMessage";
        m->hAlign = start;
        m->x = cx + pad, m->y = cy + pad + titleH + gap;
        m->touchable = false;
    }

    const int n = int(alert.buttons.size());
    if (n > 0) {
        // The hairline never gets thinner than one unit: at a stage height of 600 the proportion
        // alone would give 0.9.
        const float rowY = cy + cardH - rowH, cellW = cardW / float(n), hair = std::max(1.0f, kHairline * H);
        auto* lines = v->add<Shape>();
        lines->name = "alertSeparators";
        lines->fillRect({cx, rowY, cardW, hair}, kSeparator);
        // k is the button's index in the request, slot its place from the left. With three
        // buttons, right to left, button 0 gets slot 2; on a card at x 260 and 480 wide its cell
        // starts at 260 + 160 * 2 = 580.
        for (int k = 0; k < n; ++k) {
            // Reading order: from the right for a right-to-left alert.
            const int slot = rtl ? n - 1 - k : k;
            const float x = cx + cellW * float(slot);
            auto* cell = v->add<Quad>(cellW, rowH - hair, kCard);
            cell->name = "alertButton" + std::to_string(k);
            cell->x = x, cell->y = rowY + hair;
            cell->color.a = 0;  // drawn only while pressed
            auto* label = cell->add<SystemText>(cellW - pad / 2, rowH - hair, alert.buttons[size_t(k)],
                                                kButtonSize * H, kAccent);
            label->bold = true;
            label->x = pad / 4;
            // Touches pass the label by and reach the cell, which carries the handler that show()
            // sets.
            label->touchable = false;
            if (cells) cells->push_back(cell);
            // A divider stands at the left edge of every slot but the leftmost, so n buttons get n
            // - 1 of them in either direction.
            if (slot > 0) lines->fillRect({x, rowY, hair, rowH}, kSeparator);
        }
    }
    return view;
}

// Until attach() has supplied an engine this returns at once, and onButton is never called.
void AlertOverlay::show(const AlertRequest& alert, std::function<void(int)> onButton) {
    if (!engine_) return;
    std::vector<Node*> cells;
    auto view = makeView(alert, float(engine_->stage.width()), float(engine_->stage.height()), measure_, &cells);
    // The plain pointer stays usable after the view moves into the overlay below: ownership
    // changes hands, the node itself does not move. It also identifies the alert in choose().
    Node* v = view.get();
    // The backdrop swallows every touch: nothing under an open alert can be reached.
    v->childAt(0)->onTouch = [](const TouchEvent& e) { e.stopPropagation(); };
    for (int k = 0; k < int(cells.size()); ++k) {
        auto* cell = static_cast<Quad*>(cells[size_t(k)]);
        cell->onTouch = [this, cell, v, k](const TouchEvent& e) {
            e.stopPropagation();
            // Only where the finger lifts counts. Sliding off the cell clears the highlight,
            // sliding back restores it, and lifting outside leaves the alert open.
            const bool inside = cell->stageBounds().contains(e.stage.x, e.stage.y);
            if (e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved) {
                cell->color = inside ? kPressed : kCard;
                cell->color.a = inside ? 255 : 0;
            } else if (e.phase == TouchPhase::Ended) {
                cell->color.a = 0;
                if (inside) choose(v, k);
            }
        };
    }
    open_.push_back(Open{alert, std::move(onButton), v, std::move(cells)});
    engine_->stage.overlay().addChild(std::move(view));
}

std::vector<Node*> AlertOverlay::buttonNodes() const {
    return open_.empty() ? std::vector<Node*>{} : open_.back().buttons;
}

bool AlertOverlay::press(int k) {
    if (open_.empty() || k < 0 || k >= int(open_.back().request.buttons.size())) return false;
    choose(open_.back().view, k);
    return true;
}

// Closes the topmost alert the way a button would, but its callback receives kDismissed in place
// of a button index.
bool AlertOverlay::dismiss() {
    if (open_.empty()) return false;
    choose(open_.back().view, kDismissed);
    return true;
}

void AlertOverlay::choose(Node* view, int k) {
    // Looked up by view, since the caller names the alert it means and that need not be the top of
    // the stack.
    auto it = std::find_if(open_.begin(), open_.end(), [view](const Open& o) { return o.view == view; });
    if (it == open_.end()) return;  // already closed (a second finger on another button)
    // The callback is moved out first because erasing the record destroys it.
    auto cb = std::move(it->onButton);
    open_.erase(it);
    view->removeFromParent();
    // Posted, not called here, so the app's code runs after the touch handler has returned and
    // finds this alert already gone, free to show another.
    if (cb) engine_->queue.post([cb = std::move(cb), k] { cb(k); });
}

}  // namespace engine
