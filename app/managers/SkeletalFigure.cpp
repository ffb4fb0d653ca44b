#include "managers/SkeletalFigure.h"

#include "MainP/Game.h"

namespace {
constexpr float kDefaultStep = 1.0f / 60;  // the runtime's clock step per displayed frame
}

SkeletalFigure::SkeletalFigure(Game& game, std::string file, std::string figure, float boxH, float boxW,
                               std::function<void()> failed)
    : fileName(std::move(file)), figureName(std::move(figure)), boxHeight(boxH), boxWidth(boxW), game_(game),
      failed_(std::move(failed)) {
    name = "skeletalFigure";
    auto fail = [this] {
        if (failed_) failed_();
    };
    game_.engine.assets.loadBytes(
        fileName, lifetime(),
        [this, fail](std::string bytes) {
            auto data = engine::SkeletonData::parse(bytes);
            if (!data || !data->figures.count(figureName)) return fail();  // a damaged file is a missing one
            // The figure's textures are made on the next step, as the runtime's factory reports them.
            auto shared = std::make_shared<engine::SkeletonData>(std::move(*data));
            game_.engine.queue.post(lifetime().bind([this, shared, fail] {
                auto texture = game_.engine.textures.fromPng(shared->png);
                if (!texture) return fail();
                build(*shared, std::move(texture));
            }));
        },
        fail);
}

void SkeletalFigure::build(const engine::SkeletonData& data, std::shared_ptr<engine::Texture> texture) {
    const auto& figure = data.figures.at(figureName);
    armature = add<engine::SkeletonFigure>(figure, std::move(texture));
    armature->touchable = false;
    if (figure.width > 0) armature->scaleX = boxWidth / figure.width;
    if (figure.height > 0) armature->scaleY = boxHeight / figure.height;
    armature->x += boxWidth / 2;
    armature->y += boxHeight / 2;
    // Only while an animation runs: a figure holding its pose lets the window sleep.
    game_.engine.timers.everyFrameWhile(lifetime(), [this] {
        armature->advance(kDefaultStep);
        return armature->moving();
    });
    readyToAnimate = true;
}

void SkeletalFigure::destroy() {
    lifetime().revoke();  // off the clock, and a figure still loading is never built
    if (armature) {
        armature->removeFromParent();
        armature = nullptr;
    }
    readyToAnimate = false;
    removeFromParent();
}
