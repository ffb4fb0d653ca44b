// The sliding puzzle's four levels, shared by the game and the asset baker: each level's button
// name (its picture is "level" + the name), its frame of columns x rows and its challenge, and
// the proportions the baker draws to and the screen sizes by.
#pragma once
#include <array>
#include <string_view>

namespace slidepuzzle {

struct Level {
    std::string_view buttonName;
    int columns, rows;
    std::string_view challenge;  // the medal the level's button shows
};

constexpr int kLevelCount = 4;
constexpr std::array<Level, kLevelCount> kLevels = {{
    {"6", 3, 2, "bronze"},
    {"12", 4, 3, "silver"},
    {"15", 5, 3, "gold"},
    {"19", 5, 4, "platinum"},
}};

constexpr int pieces(const Level& l) { return l.columns * l.rows - 1; }
// Pieces "1" up to the largest level's count are drawn; each level shows the first of them.
constexpr int kMaxPieces = [] {
    int n = 0;
    for (const auto& l : kLevels) n = pieces(l) > n ? pieces(l) : n;
    return n;
}();

// Under GeneralAssets/slidePuzzle/: the background picture and the atlas.
constexpr std::string_view kDir = "slidePuzzle/";
constexpr std::string_view kBackground = "backGround.png";
constexpr std::string_view kAtlasName = "slidePuzzle";
constexpr std::string_view kWall = "wall", kLevelPrefix = "level";
constexpr double kWallRatio = 0.23508;  // wall width / wall height

}  // namespace slidepuzzle
