/*
 * Carves the maze by walking from a random cell to random unvisited neighbours, opening the wall
 * between them, and going back along visitedList from dead ends. The count of visited cells ends
 * the walk, so the stack may still hold cells afterwards.
 */
#include "Objects/MazeDataGenerator.h"

#include <tuple>

void MazeDataGenerator::createMazeData(int rows, int cols) {
    numRows = rows;
    numCols = cols;
    cellsTotal = rows * cols;
    numVisited = 0;
    visitedList.clear();
    // Every cell is replaced, so the walls, visited flags and barrier marks of the previous maze
    // are gone.
    dataArray.assign(size_t(rows), std::vector<MazeCell>(size_t(cols)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            dataArray[r][c].row = r;
            dataArray[r][c].col = c;
        }
    // A grid without cells has no start cell to index; the listener still hears of it.
    if (cellsTotal <= 0) {
        if (onDataReady) onDataReady();
        return;
    }

    int r = int(random_() * rows), c = int(random_() * cols);
    visitedList.emplace_back(r, c);
    dataArray[r][c].visited = true;
    numVisited = 1;
    while (numVisited < cellsTotal) {
        MazeCell& cell = dataArray[r][c];
        cell.neighbors.clear();
        if (r > 0 && !dataArray[r - 1][c].visited) cell.neighbors.emplace_back("north");
        if (r + 1 < rows && !dataArray[r + 1][c].visited) cell.neighbors.emplace_back("south");
        if (c > 0 && !dataArray[r][c - 1].visited) cell.neighbors.emplace_back("west");
        if (c + 1 < cols && !dataArray[r][c + 1].visited) cell.neighbors.emplace_back("east");
        if (!cell.neighbors.empty()) {
            // With three open ways a draw of 0.5 gives index 1; a draw of 1 would run past the
            // end.
            const std::string& way = cell.neighbors[size_t(random_() * double(cell.neighbors.size()))];
            int nr = r, nc = c;
            if (way == "north") --nr;
            else if (way == "south") ++nr;
            else if (way == "west") --nc;
            else ++nc;
            MazeCell& next = dataArray[nr][nc];
            // The wall is stored in both cells, so both copies must open together.
            if (way == "north") cell.north = next.south = false;
            else if (way == "south") cell.south = next.north = false;
            else if (way == "west") cell.west = next.east = false;
            else cell.east = next.west = false;
            r = nr, c = nc;
            next.visited = true;
            ++numVisited;
            visitedList.emplace_back(r, c);
        } else {
            if (visitedList.empty()) break;  // cannot happen on a whole grid; never pop nothing
            // Right after a carve the top is the current cell, so the first pop at a dead end
            // gives it back and the next one steps back.
            std::tie(r, c) = visitedList.back();
            visitedList.pop_back();
        }
    }
    if (onDataReady) onDataReady();
}
