#include "engine/FrameAnimation.h"

#include <algorithm>

namespace engine {

FrameAnimation::FrameAnimation(std::vector<TextureRegion> frames, double fps, bool loop)
    : Image(frames.empty() ? TextureRegion{} : frames.front()), loop(loop), frames_(std::move(frames)),
      fps_(fps > 0 ? fps : 1) {}

void FrameAnimation::play() { playing_ = !frames_.empty(); }

void FrameAnimation::stop() {
    playing_ = false;
    inFrame_ = 0;  // time owed to the frames after the stop is forgotten
}

void FrameAnimation::showFrame(int i) {
    if (frames_.empty()) return;
    frame_ = std::clamp(i, 0, frameCount() - 1);
    inFrame_ = 0;
    setTexture(frames_[size_t(frame_)]);
}

void FrameAnimation::advance(double seconds) {
    if (!playing_ || seconds <= 0) return;
    const double perFrame = 1 / fps_;
    inFrame_ += seconds;
    int shown = frame_;
    // Whole frames are stepped one by one so a cycle is reported the moment it completes, and
    // a callback that stops the clip leaves the frames after it unplayed.
    while (playing_ && inFrame_ + 1e-9 >= perFrame) {
        inFrame_ -= perFrame;
        if (shown + 1 < frameCount()) {
            ++shown;
            continue;
        }
        if (loop) shown = 0;
        else playing_ = false;
        frame_ = shown;
        setTexture(frames_[size_t(frame_)]);
        if (onCycle) onCycle();
        shown = frame_;  // the callback may have shown another frame
        if (!playing_) {
            inFrame_ = 0;
            return;
        }
    }
    if (shown != frame_) {
        frame_ = shown;
        setTexture(frames_[size_t(frame_)]);
    }
    if (!playing_) inFrame_ = 0;
}

}  // namespace engine
