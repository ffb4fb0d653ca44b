// The sound settings as a grown-up sees them, over the parents' corner: a row for the music and a
// row for the voice and effects, each with its five steps from off to full (off on the right, as
// Hebrew reads), the chosen one marked; a step tapped is heard at once. Drawn by the engine, in
// Hebrew; a close button puts it away. Nodes named "music<N>" / "voice<N>" for step N, "soundClose".
#pragma once
#include <array>
#include <functional>

#include "MainP/SoundSettings.h"
#include "engine/Nodes.h"

class SoundPanel : public engine::Node {
public:
    SoundPanel(SoundSettings& settings, float stageW, float stageH, std::function<void()> closed);

    // The marks follow the settings.
    void refresh();

private:
    struct Step {
        engine::Quad* box = nullptr;
        engine::SystemText* text = nullptr;
    };
    using Steps = std::array<Step, SoundSettings::kSteps.size()>;
    void addRow(int row, const char* label, Steps& steps);
    void chosen(int row, int step);

    SoundSettings& settings_;
    float W_, H_;
    std::function<void()> closed_;
    Steps music_{}, voice_{};
};
