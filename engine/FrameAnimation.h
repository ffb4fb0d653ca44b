// A frame-sequence animation: an atlas's frames (in name order) shown one after another at a
// frame rate, looping or not, reporting every cycle it completes. It is an ordinary picture whose
// region changes as it plays, so drawing and redraw tracking treat it like any other image.
// The owner moves it on by the frame's time with advance(); nothing runs by itself. Main thread only.
#pragma once
#include <functional>
#include <vector>

#include "engine/Nodes.h"

namespace engine {

class FrameAnimation : public Image {
public:
    // frames must not be empty; fps > 0.
    FrameAnimation(std::vector<TextureRegion> frames, double fps, bool loop = true);

    // Runs once per completed cycle (after the last frame has had its time), as often as cycles
    // complete within one advance(). It may stop the animation or show a frame; cycles still
    // owed by that advance() are then dropped.
    std::function<void()> onCycle;
    bool loop;

    void play();  // from the frame it shows
    void stop();  // stays on the frame it shows
    bool playing() const { return playing_; }
    // Shows frame i (clamped to the frames) and starts that frame's time afresh; playing or not.
    void showFrame(int i);
    int currentFrame() const { return frame_; }
    int frameCount() const { return int(frames_.size()); }
    double fps() const { return fps_; }

    void advance(double seconds);
    const char* kind() const override { return "animation"; }

private:
    std::vector<TextureRegion> frames_;
    double fps_;
    int frame_ = 0;
    double inFrame_ = 0;  // seconds spent on the current frame
    bool playing_ = false;
};

}  // namespace engine
