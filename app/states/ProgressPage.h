// The progress page for grown-ups (screen 17), opened from the parents' corner behind the
// grown-ups' question: the 27 letters coloured by how sure the child is of each, the words
// missed most, and the minutes played on each of the last two weeks, from the learning log.
// Drawn by the engine in Hebrew, right to left; nothing on it leaves the device.
#pragma once
#include <array>

#include "Letters.h"
#include "engine/Nodes.h"
#include "states/StagedScreen.h"

class ProgressPage : public StagedScreen {
public:
    explicit ProgressPage(Game& game);
    bool needsFrames() const override { return false; }

    static constexpr int kDays = 14;
    static const engine::Color kKnown, kLearning, kNotMet;
    // The letter boxes, by letter number - 1 ("letter<N>").
    const std::array<engine::Quad*, letters::kLetterCount>& letterBoxes() const { return boxes_; }

private:
    void buildPieces() override;
    void release() override { boxes_ = {}; }
    void drawLetters(float W, float H);
    void drawMissed(float W, float H);
    void drawMinutes(float W, float H);
    std::array<engine::Quad*, letters::kLetterCount> boxes_{};
};
