// The maze board: the road, the grid (one picture per maze), the finish flag, the barriers and
// the skater, steered by drags anywhere on the stage. The rules of a step are MazeWalker's; the
// board draws their outcome and calls the screen in at a barrier and at the finish.
// Its dump text is the grid, for the automation script (see textValue).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Objects/MazeDataGenerator.h"
#include "engine/Nodes.h"
#include "states/MazeWalker.h"

class Maze;

class MazeDisplay : public engine::Node {
public:
    explicit MazeDisplay(Maze& maze);

    void setMaze();  // a new maze, from the screen's current mazeDifficulty
    void update();   // per frame: the dance at the finish
    void keyPressed(MazeWalker::Dir d);

    int numRows = 0, numCols = 0;
    double cellSize = 0;
    MazeWalker walker;  // position, facing, allowMove and danceNow

    // Stage point of the maze's top-left corner.
    float originX() const;
    float originY() const;
    engine::Image* skater() const { return skater_; }
    // The current maze's grid, barriers included.
    std::vector<std::vector<MazeCell>>& grid() { return generator_.dataArray; }
    const std::vector<engine::Image*>& barriers() const { return flags_; }

    // "cols rows cellSize originX originY" then one line per row: a hex digit per cell with the
    // standing walls (1 north, 2 east, 4 south, 8 west).
    std::string textValue() const override;
    const char* kind() const override { return "maze"; }

private:
    void drawGrid();  // the generator's "dataReady"
    void placeSkater();
    void onBoardTouch(const engine::TouchEvent& e);
    void take(const std::vector<MazeWalker::Dir>& steps);
    engine::Image* image(const std::string& texture, const std::string& name);

    Maze& maze_;
    MazeDataGenerator generator_;
    std::shared_ptr<engine::Texture> gridTexture_;
    engine::Quad* pad_ = nullptr;  // takes the drags
    engine::Quad* road_ = nullptr;
    engine::Image* endTile_ = nullptr;
    engine::Image* grid_ = nullptr;
    engine::Image* flag_ = nullptr;
    engine::Image* skater_ = nullptr;
    std::vector<engine::Image*> flags_;  // barrier k is flags_[k - 1]; reused from maze to maze
    bool levelEndStarted_ = false;
};
