// The drawing of one maze grid as a single RGBA picture, made once per maze: white 3 px walls
// along the standing south and east sides, a white 2 px border, and at the entrance and the exit
// a 9 px gate of barrier tape (seven segments, grey and yellow in turn). Plain code; the board
// turns the pixels into one texture, so a frame draws the whole grid as one quad.
#pragma once
#include <cstdint>
#include <vector>

#include "Objects/MazeCell.h"

class MazePicture {
public:
    // The picture reaches kMargin pixels beyond the maze on every side (the border and the gates
    // straddle its edge); maze point (0, 0) is pixel (kMargin, kMargin).
    static constexpr int kMargin = 5;
    static constexpr int kWall = 3, kBorder = 2, kGate = 9, kGateSegments = 7;
    static constexpr uint32_t kWhite = 0xFFFFFF, kGrey = 0x6D6E71, kYellow = 0xECC218;

    // `floor` (0xRRGGBB) fills the maze itself, under the walls: the board's road, drawn here so
    // that a frame draws the maze's whole area as one unscaled picture.
    static MazePicture draw(const std::vector<std::vector<MazeCell>>& grid, double cellSize, uint32_t floor);

    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row after row, straight (not premultiplied) alpha

    // The colour at a pixel as 0xRRGGBB, and its alpha (for tests and the dump).
    uint32_t rgbAt(int x, int y) const;
    int alphaAt(int x, int y) const;

private:
    // Fills maze-pixel rows y0..y1-1, columns x0..x1-1 (clipped to the picture).
    void fill(int x0, int y0, int x1, int y1, uint32_t rgb);
};
