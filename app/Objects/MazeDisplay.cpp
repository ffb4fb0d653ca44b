#include "Objects/MazeDisplay.h"

#include <cmath>
#include <sstream>

#include "MainP/Game.h"
#include "MazeLook.h"
#include "Objects/MazePicture.h"
#include "states/Maze.h"
#include "states/MazeRules.h"

namespace {
constexpr float kOriginX = 0.10295f, kOriginY = 0.28984f;  // the maze's corner, of W and H
constexpr float kSkaterStartX = 0.08f, kSkaterStartY = 0.32f;  // on the road left of the entrance
constexpr float kSkaterLift = 0.2f;    // cells: the skater stands a little above its point
constexpr float kFlagHigh = 1.452f;    // cells
// A barrier stands inside its own cell, clear of the walls (which reach 2 px into the cell below
// or right of them, 1 px into the other): it neither covers a neighbour's barrier nor hides a wall.
constexpr float kBarrierHigh = 0.8f, kBarrierWide = kBarrierHigh * 0.49664f, kBarrierTop = 0.12f;  // cells
constexpr float kEndX = 0.5f, kEndY = 0.2f;              // the skater on the end tile, cells
}  // namespace

MazeDisplay::MazeDisplay(Maze& maze) : maze_(maze), generator_([&game = maze.game] { return game.rnd(); }) {
    name = "mazeDis";
    const float W = maze_.game.stageW, H = maze_.game.stageH;
    // Drags anywhere on the stage steer: a child's finger rarely stays on the maze.
    pad_ = add<engine::Quad>(W, H);
    pad_->alpha = 0;
    pad_->name = "mazePad";
    // The road: a solid quad of the end tile's colour from the stage's edge to the maze, and the
    // maze's own picture over the rest (a picture stretched this large would be slow to redraw).
    road_ = add<engine::Quad>(1.0f, 1.0f, engine::Color{uint8_t(mazelook::kRoad >> 16), uint8_t(mazelook::kRoad >> 8),
                                                         uint8_t(mazelook::kRoad), 255});
    road_->name = "backRoad";
    road_->blend = false;
    road_->touchable = false;
    endTile_ = image("backRoad", "endTile");
    // Set before setMaze, which reads the grid picture's position after the carve: without this
    // listener grid_ would still be null there.
    generator_.onDataReady = [this] { drawGrid(); };  // within createMazeData, in setMaze
    setMaze();
    onTouch = lifetime().bind<const engine::TouchEvent&>([this](const engine::TouchEvent& e) { onBoardTouch(e); });
}

float MazeDisplay::originX() const { return kOriginX * maze_.game.stageW; }
float MazeDisplay::originY() const { return kOriginY * maze_.game.stageH; }

engine::Image* MazeDisplay::image(const std::string& texture, const std::string& n) {
    auto* img = add<engine::Image>(maze_.atlasTex(texture));
    img->name = n;
    img->touchable = false;
    return img;
}

void MazeDisplay::setMaze() {
    const float W = maze_.game.stageW, H = maze_.game.stageH;
    maze_.mazeDifficulty = MazeRules::lowered(maze_.mazeDifficulty);
    const auto shape = MazeRules::shapeFor(maze_.mazeDifficulty, maze_.game.stageW, maze_.game.stageH);
    cellSize = shape.cellSize;
    numCols = shape.numCols;
    numRows = shape.numRows;
    generator_.createMazeData(numRows, numCols);
    walker.reset(&generator_.dataArray, cellSize, MazeRules::kSpeed * W);
    levelEndStarted_ = false;

    const float cs = float(cellSize), mazeW = numCols * cs, mazeH = numRows * cs;
    road_->x = 0;
    road_->y = originY();
    road_->resize(grid_->x + MazePicture::kMargin + 1, mazeH);
    endTile_->x = originX() + mazeW;
    endTile_->y = originY() + (numRows - 1) * cs;
    endTile_->setSize(cs, cs);
    if (!flag_) flag_ = image("flagFinish", "flagFinish");
    flag_->setSize(cs, kFlagHigh * cs);
    flag_->x = endTile_->x;
    flag_->y = endTile_->y + cs - flag_->height();

    // Barriers: earlier mazes' images are hidden, then reused in order.
    for (auto* f : flags_) f->visible = false;
    const auto cells = MazeRules::placeBarriers(generator_.dataArray, shape.barriers, [this] { return maze_.game.rnd(); });
    for (size_t k = 0; k < cells.size(); ++k) {
        if (k >= flags_.size()) flags_.push_back(image("barrier1", "barrier" + std::to_string(k + 1)));
        auto* f = flags_[k];
        f->setSize(kBarrierWide * cs, kBarrierHigh * cs);
        f->x = originX() + cells[k].second * cs + (1 - kBarrierWide) / 2 * cs;
        f->y = originY() + cells[k].first * cs + kBarrierTop * cs;
        f->visible = true;
        moveToTop(f);
    }

    if (!skater_) {
        skater_ = image("afront", "skater");
    }
    skater_->setTexture(maze_.atlasTex("afront"));
    skater_->setScale(1);
    skater_->pivotX = skater_->texture().width() / 2;
    skater_->pivotY = skater_->texture().height() / 2;
    skater_->setSize(cs, cs);
    skater_->x = kSkaterStartX * W;
    skater_->y = kSkaterStartY * H;
    moveToTop(skater_);
}

void MazeDisplay::drawGrid() {
    // One picture per maze.
    const MazePicture pic = MazePicture::draw(generator_.dataArray, cellSize, mazelook::kRoad);
    gridTexture_ = maze_.game.engine.textures.fromRgba(pic.rgba.data(), pic.width, pic.height);
    const auto region = engine::TextureRegion::whole(gridTexture_, "mazeGrid");
    if (!grid_) {
        // Directly above the end tile in drawing order, so it also covers the end of the road,
        // which was added earlier.
        grid_ = static_cast<engine::Image*>(addChildAt(std::make_unique<engine::Image>(region), childIndex(endTile_) + 1));
        grid_->name = "mazeGrid";
        grid_->touchable = false;
    } else {
        grid_->setTexture(region);
    }
    grid_->setScale(1);
    // Whole pixels keep the thin lines sharp.
    grid_->x = std::round(originX()) - MazePicture::kMargin;
    grid_->y = std::round(originY()) - MazePicture::kMargin;
}

void MazeDisplay::placeSkater() {
    skater_->setTexture(maze_.atlasTex(walker.facing));
    skater_->x = float(walker.x) + originX();
    skater_->y = float(walker.y) + originY() - kSkaterLift * float(cellSize);
}

void MazeDisplay::keyPressed(MazeWalker::Dir d) {
    // Tested for every step, so when allowMove goes false during a list of steps, the rest of the
    // list is dropped.
    if (!walker.allowMove) return;
    const auto step = walker.step(d);
    // Barrier numbers start at 1 and the images at 0: barrier 3 hides flags_[2].
    if (step.barrier > 0 && size_t(step.barrier) <= flags_.size()) {
        flags_[size_t(step.barrier - 1)]->visible = false;
        maze_.moveCenterMazeWords();
    }
    placeSkater();
    // Comes after placeSkater, which would otherwise put the skater back at the walker's own
    // point.
    if (step.exit) {
        skater_->x = endTile_->x + kEndX * float(cellSize);
        skater_->y = endTile_->y + kEndY * float(cellSize);
    }
}

void MazeDisplay::take(const std::vector<MazeWalker::Dir>& steps) {
    for (auto d : steps) keyPressed(d);
}

void MazeDisplay::onBoardTouch(const engine::TouchEvent& e) {
    if (e.phase == engine::TouchPhase::Began) take(walker.touchDown(e.stage));
    else if (e.phase == engine::TouchPhase::Moved)
        take(walker.touchMoved(e.stage, MazeRules::kDragThreshold * maze_.game.stageW));
}

void MazeDisplay::update() {
    if (!walker.danceNow) return;
    // The flag lets the coins fly once per maze, though this runs each frame; setMaze clears it.
    if (!levelEndStarted_) {
        levelEndStarted_ = true;
        maze_.flyCoinsEndLevel();
    }
    if (walker.danceFrame()) skater_->setTexture(maze_.atlasTex(walker.facing));
}

std::string MazeDisplay::textValue() const {
    std::ostringstream out;
    out << numCols << ' ' << numRows << ' ' << cellSize << ' ' << originX() << ' ' << originY();
    for (const auto& row : generator_.dataArray) {
        out << '\n';
        // A cell with north and west standing gives 1 + 8 = 9; one with all four gives 15, written
        // f.
        for (const auto& c : row) out << "0123456789abcdef"[c.north * 1 + c.east * 2 + c.south * 4 + c.west * 8];
    }
    return out.str();
}
