/*
 * Paints one maze into a pixel buffer in layers: floor, inner walls, outer border, then the two
 * gates. Later fills overwrite earlier ones without blending, so this order decides what shows
 * where they cross. draw works in maze pixels and fill adds the margin; rgbAt and alphaAt take
 * picture pixels, which must lie within the picture.
 */
#include "Objects/MazePicture.h"

#include <algorithm>
#include <cmath>

namespace {
// Each edge is rounded from its own product, so errors do not add up: cells of 37.4 have edges at
// 0, 37, 75 and 112.
int edge(double v) { return int(std::lround(v)); }
}  // namespace

void MazePicture::fill(int x0, int y0, int x1, int y1, uint32_t rgb) {
    x0 = std::max(x0 + kMargin, 0), x1 = std::min(x1 + kMargin, width);
    y0 = std::max(y0 + kMargin, 0), y1 = std::min(y1 + kMargin, height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = 255;
        }
}

MazePicture MazePicture::draw(const std::vector<std::vector<MazeCell>>& grid, double cellSize, uint32_t floor) {
    MazePicture pic;
    const int rows = int(grid.size()), cols = rows ? int(grid[0].size()) : 0;
    const int mazeW = edge(cols * cellSize), mazeH = edge(rows * cellSize);
    // A gate fills columns 1 to 9 on the left and mazeW + 1 to mazeW + 9 on the right, which
    // leaves one clear column at each side.
    pic.width = mazeW + 2 * kMargin + 1;
    pic.height = mazeH + 2 * kMargin + 1;
    pic.rgba.assign(size_t(pic.width) * size_t(pic.height) * 4, 0);
    if (!rows || !cols) return pic;
    pic.fill(0, 0, mazeW, mazeH, floor);

    // A line of thickness t centred on an edge e covers pixels e - t/2 .. (rounded down).
    auto across = [](int e, int t) { return std::pair<int, int>{e - t / 2, e - t / 2 + t}; };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int x0 = edge(c * cellSize), x1 = edge((c + 1) * cellSize);
            const int y0 = edge(r * cellSize), y1 = edge((r + 1) * cellSize);
            const auto [a, b] = across(x1, kWall);
            const auto [p, q] = across(y1, kWall);
            // South and east are enough, since an inner north or west wall is the neighbour's
            // south or east; the border closes the top and left. The longer ends fill the corners
            // where walls meet.
            if (grid[r][c].south) pic.fill(x0 - 1, p, x1 + 2, q, kWhite);
            if (grid[r][c].east) pic.fill(a, y0 - 1, b, y1 + 2, kWhite);
        }
    const auto [l0, l1] = across(0, kBorder);
    const auto [r0, r1] = across(mazeW, kBorder);
    const auto [t0, t1] = across(0, kBorder);
    const auto [b0, b1] = across(mazeH, kBorder);
    pic.fill(l0, t0, r1, t1, kWhite);
    pic.fill(l0, b0, r1, b1, kWhite);
    pic.fill(l0, t0, l1, b1, kWhite);
    pic.fill(r0, t0, r1, b1, kWhite);

    // The gates beside the entrance cell (left) and the exit cell (right).
    auto gate = [&](int x, double top) {
        const auto [g0, g1] = across(x, kGate);
        for (int s = 0; s < kGateSegments; ++s) {
            const int s0 = edge(top + s * cellSize / kGateSegments), s1 = edge(top + (s + 1) * cellSize / kGateSegments);
            // With seven segments a gate begins and ends in grey.
            pic.fill(g0, s0, g1, s1, s % 2 ? kYellow : kGrey);
        }
    };
    gate(0, 0);
    gate(mazeW, (rows - 1) * cellSize);
    return pic;
}

uint32_t MazePicture::rgbAt(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

int MazePicture::alphaAt(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
