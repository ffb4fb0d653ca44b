// The shape classes of screen the map pictures are drawn for, one table for the baker and the
// game: each map is baked 1080 high and as wide as each class, and the game takes the class
// nearest its own stage, so the picture is scaled evenly and lines up with the bubbles, which are
// placed at the same stage fractions in every class.
#pragma once
#include <array>
#include <cmath>
#include <string>

namespace mapshapes {

struct Shape {
    int width;           // at the height of 1080
    const char* suffix;  // "maps/map<N><suffix>.png"
};

constexpr int kHeight = 1080;
constexpr std::array<Shape, 3> kShapes{{{1440, "-4x3"}, {1920, ""}, {2400, "-20x9"}}};

// The class whose shape is nearest the stage's (compared as ratios, so 5:4 takes 4:3).
inline const Shape& nearest(double stageW, double stageH) {
    const double aspect = stageW / stageH;
    const Shape* best = &kShapes[1];
    double bestGap = 1e9;
    for (const auto& s : kShapes) {
        const double gap = std::fabs(std::log(aspect * kHeight / s.width));
        if (gap < bestGap) bestGap = gap, best = &s;
    }
    return *best;
}

inline std::string pictureFile(int map, const Shape& shape) {
    return "maps/map" + std::to_string(map) + shape.suffix + ".png";
}

}  // namespace mapshapes
