// Wraps one skeletal figure: loads the packed file, builds the named figure fitted to its box,
// and advances it once per frame. Callers wait for readyToAnimate before playing through armature.
#pragma once
#include <string>

#include "engine/Skeleton.h"

class Game;

class SkeletalFigure : public engine::Node {
public:
    SkeletalFigure(Game& game, std::string fileName, std::string figureName, float boxHeight, float boxWidth);
    void destroy();

    engine::SkeletonFigure* armature = nullptr;
    bool readyToAnimate = false;
    const std::string fileName, figureName;
    const float boxHeight, boxWidth;

private:
    void build(const engine::SkeletonData& data, std::shared_ptr<engine::Texture> texture);
    Game& game_;
};
