/*
 * Builds a still report from the learning log. buildPieces() books the running play time first, so
 * the three draw methods, which each query learningsummary for themselves, count it in. Positions
 * and sizes are fractions of the stage's W or H, so the page scales with the stage. Nothing is
 * updated after the build; just the letter boxes are remembered, in boxes_, until release()
 * empties it.
 */
#include "states/ProgressPage.h"

#include <algorithm>
#include <string>

#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/LearningSummary.h"

namespace {

// The initialiser is run for its effect, entering the page in the registry under its id when
// static objects are set up; nothing here reads the value.
const bool registered = ScreenRegistry::add<ProgressPage>({
    .id = Game::PROGRESS,
    .home = ScreenCard::Home::Map,
});

const engine::Color kPaper = engine::Color::rgb(0xfff8ea, 235);
const engine::Color kInk = engine::Color::rgb(0x3a2a1a);
const engine::Color kBar = engine::Color::rgb(0x3d7fc4);
const engine::Color kAxis = engine::Color::rgb(0xb9a98e);

// Layout, as fractions of the stage: the letters fill the right half, the words and the chart
// the left one, each under its heading.
constexpr float kMargin = 0.03f;               // of W
constexpr float kTitleY = 0.02f, kTitleH = 0.09f;  // of H
constexpr float kText = 0.04f;                 // of H
constexpr float kHeadingY = 0.13f, kHeadingH = 0.06f;
constexpr int kColumns = 7;                    // letters in a row
constexpr float kLettersW = 0.44f;             // of W
constexpr float kGap = 0.008f;                 // of W
constexpr float kLegendY = 0.78f;
constexpr float kNoteY = 0.91f, kNoteH = 0.07f;
constexpr float kLeftW = 0.44f;                // of W
constexpr float kChartTop = 0.52f, kChartH = 0.3f;  // of H
// Five lines of 0.052 H starting at 0.19 H end at 0.45 H, exactly where the chart's heading
// begins, so a sixth line would run into it.
constexpr size_t kMissedShown = 5;

// Labels are placed relative to the parent they are added to: the page for most of them, a
// letter's box for its glyph. Right alignment is the default because the text is Hebrew, so x is
// the far end of the line and x + w is where reading starts.
engine::SystemText* text(engine::Node& parent, float x, float y, float w, float h, const std::string& s, float size,
                         engine::HAlign align = engine::HAlign::Right, engine::Color c = kInk) {
    auto* t = parent.add<engine::SystemText>(w, h, s, size, c);
    t->x = x;
    t->y = y;
    t->hAlign = align;
    t->touchable = false;
    return t;
}

}  // namespace

const engine::Color ProgressPage::kKnown = engine::Color::rgb(0x4caf50);
const engine::Color ProgressPage::kLearning = engine::Color::rgb(0xffc107);
const engine::Color ProgressPage::kNotMet = engine::Color::rgb(0xe0dcd4);

ProgressPage::ProgressPage(Game& game) : StagedScreen(game, Game::PROGRESS) {
    name = "ProgressPage";
    // The parents' corner's wallpaper, faintly under the page.
    build({"/GeneralAssets/ParentsScreen/backGround.png", "", ""});
}

void ProgressPage::buildPieces() {
    const float W = this->W(), H = this->H();
    // The paper goes in before everything else so that the later nodes lie on top of it.
    auto* paper = add<engine::Quad>(W, H, kPaper);
    paper->name = "paper";
    auto* title = text(*this, 0, kTitleY * H, W, kTitleH * H, "מה למדנו", 1.5f * kText * H, engine::HAlign::Center);
    title->bold = true;
    title->name = "progressTitle";
    // The latest answers and minutes, the time in front up to now included.
    game_.learning.bookTime();
    drawLetters(W, H);
    drawMissed(W, H);
    drawMinutes(W, H);
    auto* note = text(*this, kMargin * W, kNoteY * H, (1 - 2 * kMargin) * W, kNoteH * H,
                      "כל המידע נשמר במכשיר הזה בלבד ואינו נשלח לשום מקום.", 0.85f * kText * H,
                      engine::HAlign::Center);
    note->name = "privacyNote";
}

void ProgressPage::drawLetters(float W, float H) {
    const float right = (1 - kMargin) * W;
    text(*this, right - kLettersW * W, kHeadingY * H, kLettersW * W, kHeadingH * H, "האותיות", kText * H);
    // Seven boxes and the six gaps between them fill the column exactly: (0.44 - 6 * 0.008) / 7
    // gives a side of 0.056 W.
    const float side = (kLettersW * W - float(kColumns - 1) * kGap * W) / kColumns;
    const float top = (kHeadingY + kHeadingH + 0.01f) * H;
    for (int n = 1; n <= letters::kLetterCount; ++n) {
        // Letters are numbered from 1 but cells from 0: letter 8 has k = 7, so it opens row 1 at
        // column 0. The 27 letters make three full rows and one of six.
        const int k = n - 1, row = k / kColumns, col = k % kColumns;
        const auto sure = learningsummary::letter(game_.learning, n);
        const auto colour = sure == learningsummary::Sureness::Known      ? kKnown
                            : sure == learningsummary::Sureness::Learning ? kLearning
                                                                          : kNotMet;
        auto* box = add<engine::Quad>(side, side, colour);
        box->name = "letter" + std::to_string(n);
        box->touchable = false;
        // Right to left, as the alphabet is read.
        box->x = right - float(col + 1) * side - float(col) * kGap * W;
        // Rows are spaced by W while the legend below is placed by H. On a 16:9 stage the fourth
        // row ends near 0.64 H, clear of the legend at 0.78 H; more rows or a much wider stage eat
        // up that room.
        box->y = top + float(row) * (side + kGap * W);
        auto* glyph = text(*box, 0, 0, side, side, std::string(letters::kGlyphs[size_t(k)]), 0.6f * side,
                           engine::HAlign::Center);
        glyph->bold = true;
        boxes_[size_t(k)] = box;
    }
    // The legend under the grid.
    const struct {
        engine::Color c;
        const char* label;
    } legend[] = {{kKnown, "יודע"}, {kLearning, "לומד"}, {kNotMet, "עוד לא פגש"}};
    // The legend splits the letters' width into three equal slots, the first one rightmost. Each
    // swatch sits at its slot's right end, and the label stops half a swatch short of it.
    const float step = kLettersW * W / 3, sw = 0.025f * H;
    for (size_t i = 0; i < 3; ++i) {
        const float x = right - float(i + 1) * step;
        auto* swatch = add<engine::Quad>(sw, sw, legend[i].c);
        swatch->touchable = false;
        swatch->x = x + step - sw;
        swatch->y = kLegendY * H + 0.01f * H;
        text(*this, x, kLegendY * H, step - 1.5f * sw, 0.045f * H, legend[i].label, 0.8f * kText * H);
    }
}

void ProgressPage::drawMissed(float W, float H) {
    const float x = kMargin * W;
    text(*this, x, kHeadingY * H, kLeftW * W, kHeadingH * H, "המילים שהכי קשות", kText * H);
    // At most kMissedShown entries come back, and they are drawn in the order given, so the
    // ranking is entirely learningsummary's.
    const auto missed = learningsummary::mostMissed(game_.learning, kMissedShown);
    const float lineH = 0.052f * H, top = (kHeadingY + kHeadingH) * H;
    if (missed.empty()) {
        text(*this, x, top, kLeftW * W, lineH, "עוד אין טעויות במילים", 0.85f * kText * H);
        return;
    }
    for (size_t i = 0; i < missed.size(); ++i) {
        const auto& m = missed[i];
        // Sentences share the log with words and are told apart by their key. The prefix has nine
        // characters, so "sentence/4" is shown as the Hebrew word for sentence followed by 4.
        const std::string shown = m.word.rfind("sentence/", 0) == 0 ? "משפט " + m.word.substr(9) : m.word;
        auto* line = text(*this, x, top + float(i) * lineH, kLeftW * W, lineH,
                          shown + " – " + std::to_string(m.wrong) + " טעויות, " + std::to_string(m.right) + " נכון",
                          0.85f * kText * H);
        line->name = "missed" + std::to_string(i);
    }
}

void ProgressPage::drawMinutes(float W, float H) {
    const float x = kMargin * W, w = kLeftW * W;
    text(*this, x, (kChartTop - kHeadingH - 0.01f) * H, w, kHeadingH * H, "דקות משחק בשבועיים האחרונים", kText * H);
    const auto minutes = learningsummary::minutesPerDay(game_.learning, game_.engine.today(), kDays);
    // The floor of 1 keeps the division below from being by zero when no day has any minutes. The
    // list must hold kDays entries, since the loop indexes it up to 13.
    const int most = std::max(1, *std::max_element(minutes.begin(), minutes.end()));
    const float base = (kChartTop + kChartH) * H, slot = w / kDays, barW = 0.7f * slot;
    auto* axis = add<engine::Quad>(w, 0.004f * H, kAxis);
    axis->touchable = false;
    axis->x = x;
    axis->y = base;
    for (int i = 0; i < kDays; ++i) {
        // Today on the left end: time runs right to left, as the page reads.
        const float bx = x + w - float(i + 1) * slot + (slot - barW) / 2;
        const int m = minutes[size_t(i)];
        // The busiest day is 0.25 H tall, which leaves room for its number under the chart's
        // heading. A played day never sinks below 0.006 H: 1 minute beside a day of 60 would be
        // about 0.004 H and is raised, while a day without play stays at zero.
        const float h = std::max(m > 0 ? 0.006f * H : 0.f, float(m) / float(most) * (kChartH - 0.05f) * H);
        auto* bar = add<engine::Quad>(barW, h, kBar);
        bar->name = "day" + std::to_string(i);
        bar->touchable = false;
        bar->x = bx;
        // Bars hang from their top edge, so the height is taken off the axis line to make them
        // stand on it.
        bar->y = base - h;
        // The number's field is wider than the slot by 0.2 on either side and centred on it, so
        // longer numbers still fit over a narrow bar.
        if (m > 0) text(*this, bx - 0.2f * slot, base - h - 0.035f * H, 1.4f * slot, 0.035f * H, std::to_string(m),
                        0.6f * kText * H, engine::HAlign::Center);
    }
    text(*this, x, base + 0.008f * H, w / 2, 0.035f * H, "היום", 0.7f * kText * H, engine::HAlign::Left);
}
