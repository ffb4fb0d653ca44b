// The skeletal-figure runtime in our own packed form: a PNG whose ancillary chunk "skEl" carries
// JSON {"figures": {NAME: {"parts": [...], "animations": {ANIM: {...}}}}}. A part is a region of
// the picture hung on a parent part (or the figure's root) with a pivot and a rest pose; an
// animation gives per-part key frames (time, x, y, rotation, scaleX, scaleY) that are blended
// linearly and, if looping, repeat. Damaged files parse to nullopt. Main thread only.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Texture.h"

namespace engine {

class TextureFactory;

struct SkeletonPose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SkeletonPart {
    std::string name, parent;  // parent empty: the figure's root
    Rect region;               // in the picture
    float pivotX = 0, pivotY = 0;
    SkeletonPose rest;
};

struct SkeletonKey {
    float time = 0;
    SkeletonPose pose;  // added to the rest pose (rotation, x, y) and multiplied (scale)
};

struct SkeletonAnimation {
    float duration = 1;
    bool loop = true;
    std::map<std::string, std::vector<SkeletonKey>> tracks;  // by part name, keys in time order
};

struct SkeletonFigureData {
    float width = 0, height = 0;  // the figure's own size before fitting to a box
    std::vector<SkeletonPart> parts;  // parents before children
    std::map<std::string, SkeletonAnimation> animations;
};

struct SkeletonData {
    std::map<std::string, SkeletonFigureData> figures;
    std::string png;  // the picture, for the texture
    // Splits the file into its picture and its skeleton; nullopt when either is damaged.
    static std::optional<SkeletonData> parse(const std::string& fileBytes);
};

// One built figure: a node with a child image per part, posed by the running animation.
class SkeletonFigure : public Node {
public:
    SkeletonFigure(const SkeletonFigureData& data, std::shared_ptr<Texture> texture);
    // Starts a named animation from its beginning; false (and nothing changes) if unknown.
    bool play(const std::string& animation);
    // Holds the figure in the pose it has now.
    void stop() { current_.clear(); }
    const std::string& playing() const { return current_; }
    // Whether the next advance changes the pose: a looping animation always, one run until it ends.
    bool moving() const;
    void advance(float seconds);
    const char* kind() const override { return "figure"; }

private:
    void pose();
    const SkeletonFigureData data_;
    std::map<std::string, Node*> parts_;
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
