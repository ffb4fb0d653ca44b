// The Towers of Hanoi's pieces, shared by the game and the asset baker: the disk count's bounds
// and the proportions the screen draws the pictures at, so the baked pictures fit their boxes.
#pragma once

namespace hanoi {

constexpr int kMinDisks = 3, kMaxDisks = 9;  // disk textures "1" (largest) to "9"
constexpr double kBaseRatio = 0.1042016806722689;  // a base's height / width
constexpr double kDiskRatio = 3.064327;            // every disk box's width / height
// Where a disk's body lies in its box (fractions of the box height): each disk stands half a box
// above the one below and the bottom one's box top 0.68 box above the base, so a body from 0.18
// to 0.68 sits on the base and under the next disk.
constexpr double kBodyTop = 0.18, kBodyBottom = 0.68;

}  // namespace hanoi
