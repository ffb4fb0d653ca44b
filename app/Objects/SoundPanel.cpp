/*
 * Builds the panel once in the constructor, back to front: dimming quad, board, title, two rows of
 * steps and the close button. A tapped step goes through chosen into the shared SoundSettings, and
 * refresh then reads both values back and recolours the steps. The panel keeps no copy of the
 * chosen volumes, so the settings alone decide what is marked.
 */
#include "Objects/SoundPanel.h"

#include <string>

namespace {

// A row has to fit the board: margin 0.03, label 0.16 and five steps of 0.065 + 0.01 make 0.565 of
// W, inside 0.62. Changing one of these widths means redoing that sum.
constexpr float kPanelW = 0.62f, kPanelH = 0.62f;           // of W, of H
constexpr float kRowTop = 0.17f, kRowGap = 0.14f;           // of H, inside the panel
constexpr float kStepW = 0.065f, kStepH = 0.1f, kStepGap = 0.01f;  // of W, of H, of W
constexpr float kLabelW = 0.16f;                            // of W
constexpr float kTextSize = 0.042f;                         // of H
constexpr float kMargin = 0.03f;                            // of W
const engine::Color kDim = engine::Color::rgb(0x000000, 140);
const engine::Color kPanel = engine::Color::rgb(0xfff6e0);
const engine::Color kStep = engine::Color::rgb(0xd9cbb0);
const engine::Color kChosen = engine::Color::rgb(0x2f8f4e);
const engine::Color kInk = engine::Color::rgb(0x3a2a1a);
const engine::Color kLight = engine::Color::rgb(0xffffff);

// Indexed by the same k as SoundSettings::kSteps, so both must keep the same order, and kSteps may
// not grow past these five names.
constexpr std::array<const char*, 5> kStepNames = {"כבוי", "רבע", "חצי", "¾", "מלא"};

// A tap on a quad: the finger lifted on it.
void onTap(engine::Node& n, std::function<void()> tap) {
    // Propagation is stopped in every phase, not just the last, so the nodes above never see part
    // of a tap.
    n.onTouch = [tap = std::move(tap)](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Ended) tap();
        e.stopPropagation();
    };
}

engine::SystemText* label(engine::Node& parent, float w, float h, const std::string& text, float size,
                          engine::Color color) {
    auto* t = parent.add<engine::SystemText>(w, h, text, size, color);
    // The text lies over its quad and must not take the touch meant for it.
    t->touchable = false;
    return t;
}

}  // namespace

SoundPanel::SoundPanel(SoundSettings& settings, float W, float H, std::function<void()> closed)
    : settings_(settings), W_(W), H_(H), closed_(std::move(closed)) {
    name = "soundPanel";
    // Over the whole corner: nothing behind it takes a touch while it is up.
    auto* dim = add<engine::Quad>(W, H, kDim);
    dim->name = "soundDim";
    dim->onTouch = [](const engine::TouchEvent& e) { e.stopPropagation(); };

    auto* panel = add<engine::Quad>(kPanelW * W, kPanelH * H, kPanel);
    panel->name = "soundBoard";
    panel->x = (1 - kPanelW) / 2 * W;
    panel->y = (1 - kPanelH) / 2 * H;
    panel->onTouch = [](const engine::TouchEvent& e) { e.stopPropagation(); };

    auto* title = label(*this, kPanelW * W, 0.1f * H, "צלילים", 1.3f * kTextSize * H, kInk);
    title->name = "soundTitle";
    title->bold = true;
    title->x = panel->x;
    title->y = panel->y + 0.03f * H;

    addRow(0, "מוזיקה", music_);
    addRow(1, "קול ואפקטים", voice_);

    const float closeW = 0.16f * W, closeH = kStepH * H;
    auto* close = add<engine::Quad>(closeW, closeH, kChosen);
    close->name = "soundClose";
    close->x = panel->x + (kPanelW * W - closeW) / 2;
    close->y = panel->y + kPanelH * H - closeH - 0.04f * H;
    onTap(*close, [this] {
        // An empty callback is allowed; the button then does nothing.
        if (closed_) closed_();
    });
    auto* closeText = label(*close, closeW, closeH, "סגירה", kTextSize * H, kLight);
    closeText->bold = true;
    // Has to follow both addRow calls: they fill the step pointers that refresh dereferences, and
    // create every step in the unchosen colour.
    refresh();
}

void SoundPanel::addRow(int row, const char* text, Steps& steps) {
    const float panelX = (1 - kPanelW) / 2 * W_, panelY = (1 - kPanelH) / 2 * H_;
    const float y = panelY + (kRowTop + float(row) * kRowGap) * H_;
    const float right = panelX + kPanelW * W_ - kMargin * W_;
    auto* l = label(*this, kLabelW * W_, kStepH * H_, text, kTextSize * H_, kInk);
    l->hAlign = engine::HAlign::Right;
    l->x = right - kLabelW * W_;
    l->y = y;
    // Off nearest the label on the right, full furthest to the left.
    for (size_t k = 0; k < steps.size(); ++k) {
        auto* q = add<engine::Quad>(kStepW * W_, kStepH * H_, kStep);
        q->name = std::string(row == 0 ? "music" : "voice") + std::to_string(k);
        // With the board's right edge at 0.81 of W, the label starts at 0.62, step 0 at 0.545 and
        // step 4 at 0.245, still right of the board's left edge at 0.19.
        q->x = right - kLabelW * W_ - float(k + 1) * (kStepW + kStepGap) * W_;
        q->y = y;
        onTap(*q, [this, row, k] { chosen(row, int(k)); });
        auto* t = label(*q, kStepW * W_, kStepH * H_, kStepNames[k], 0.85f * kTextSize * H_, kInk);
        t->name = q->name + "Text";
        // Kept only for recolouring.
        steps[k] = {q, t};
    }
}

void SoundPanel::chosen(int row, int step) {
    // The step is a position in kSteps; the settings take the percent found there.
    const int percent = SoundSettings::kSteps[size_t(step)];
    if (row == 0) settings_.setMusic(percent);
    else settings_.setVoice(percent);
    refresh();
}

void SoundPanel::refresh() {
    const auto mark = [](Steps& steps, int percent) {
        for (size_t k = 0; k < steps.size(); ++k) {
            // Compared by exact value, so a percent that is not one of the steps leaves its row
            // with none marked.
            const bool on = SoundSettings::kSteps[k] == percent;
            steps[k].box->color = on ? kChosen : kStep;
            steps[k].text->color = on ? kLight : kInk;
        }
    };
    mark(music_, settings_.music());
    mark(voice_, settings_.voice());
}
