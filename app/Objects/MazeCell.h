// One cell of a maze grid: its four walls, whether the generator has reached it, its place, and
// the barrier standing on it (0 for none).
#pragma once
#include <string>
#include <vector>

struct MazeCell {
    bool visited = false;
    bool north = true, east = true, south = true, west = true;  // true while the wall stands
    int row = 0, col = 0;
    std::vector<std::string> neighbors;  // the generator's scratch list of open directions
    int element = 0;                     // k when barrier number k stands here
};
