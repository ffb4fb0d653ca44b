// Peg solitaire's board, shared by the game and the asset baker: the cross of 33 holes on a
// 7 x 7 grid, the cell states (each also the name of its picture in the "pegSolitare" atlas), the
// two label pictures and the background.
#pragma once
#include <array>
#include <string_view>

namespace pegsolitare {

constexpr int kSize = 7;  // rows and columns

// A cell's state; its number, as text, names the cell's button and its picture.
enum Cell : int { EMPTY = 0, FILLED = 1, CLICKED = 2, BLOCK = 3 };
constexpr int kCellKinds = 4;

using Board = std::array<std::array<Cell, kSize>, kSize>;

// Rows from the top: every hole of the cross holds a ball but the centre.
constexpr Board kStartBoard = {{
    {BLOCK, BLOCK, FILLED, FILLED, FILLED, BLOCK, BLOCK},
    {BLOCK, BLOCK, FILLED, FILLED, FILLED, BLOCK, BLOCK},
    {FILLED, FILLED, FILLED, FILLED, FILLED, FILLED, FILLED},
    {FILLED, FILLED, FILLED, EMPTY, FILLED, FILLED, FILLED},
    {FILLED, FILLED, FILLED, FILLED, FILLED, FILLED, FILLED},
    {BLOCK, BLOCK, FILLED, FILLED, FILLED, BLOCK, BLOCK},
    {BLOCK, BLOCK, FILLED, FILLED, FILLED, BLOCK, BLOCK},
}};

constexpr int kHoles = 33;
constexpr int kStartBalls = 32;

// Under GeneralAssets/pegSolitare/: the background picture and the atlas.
constexpr std::string_view kDir = "pegSolitare/";
constexpr std::string_view kBackground = "backGround.png";
constexpr std::string_view kAtlasName = "pegSolitare";
constexpr std::array<std::string_view, kCellKinds> kCellTextures = {"0", "1", "2", "3"};
constexpr std::string_view kScoreLabel = "Score", kTopScoreLabel = "topScore";
// Height / width of the two label pictures, which the screen sizes by their width.
constexpr double kLabelRatio = 0.36;

}  // namespace pegsolitare
