// Wraps one skeletal figure: loads the packed file, builds the named figure fitted to its box,
// and advances it once per frame. Callers wait for readyToAnimate before playing through armature.
// `failed`, when given, runs instead when the file is missing or damaged or lacks the figure.
#pragma once
#include <functional>
#include <string>

#include "engine/Skeleton.h"

class Game;

class SkeletalFigure : public engine::Node {
public:
    SkeletalFigure(Game& game, std::string fileName, std::string figureName, float boxHeight, float boxWidth,
                   std::function<void()> failed = {});
    void destroy();

    engine::SkeletonFigure* armature = nullptr;
    bool readyToAnimate = false;
    const std::string fileName, figureName;
    const float boxHeight, boxWidth;

private:
    void build(const engine::SkeletonData& data, std::shared_ptr<engine::Texture> texture);
    Game& game_;
    std::function<void()> failed_;
};
