/*
 * Stacks a loaded picture and a bubble image in one node and reports back through ready_. The
 * constructor and LoadAndSetNewElement() share load(), so ready_ runs again after a replacement,
 * not just after the first picture.
 */
#include "Objects/BubbleElement.h"

#include "MainP/Game.h"

namespace {
constexpr float kPictureShare = 0.8f, kInset = 0.1f;
}  // namespace

BubbleElement::BubbleElement(Game& game, engine::TextureRegion bubble, float side, std::string name,
                             std::function<void()> ready)
    : pictureName(std::move(name)), game_(game), ready_(std::move(ready)), side_(side) {
    touchable = false;
    // Nothing in this class shows the node again; that is left to its owner.
    visible = false;
    // Added before the bubble, so the bubble is drawn over it.
    picture_ = add<engine::Image>(engine::TextureRegion{});
    bubble_ = add<engine::Image>(std::move(bubble));
    bubble_->setSize(side_, side_);
    load();
}

void BubbleElement::LoadAndSetNewElement(std::string name) {
    pictureName = std::move(name);
    load();
}

void BubbleElement::load() {
    this->name = pictureName;
    game_.engine.assets.loadTexture(
        "/GeneralAssets/elementsWords/" + pictureName + ".png", lifetime(),
        [this](std::shared_ptr<engine::Texture> t) {
            texture_ = std::move(t);
            picture_->setTexture(engine::TextureRegion::whole(texture_, pictureName));
            picture_->setSize(kPictureShare * side_, kPictureShare * side_);
            // The inset on both sides and the picture fill the bubble exactly: with a side of 200
            // the picture is 160 wide and starts at 20.
            picture_->x = picture_->y = kInset * side_;
            if (ready_) ready_();
        },
        // A picture that is missing or damaged must not hold up the bubbles after it.
        [this] {
            if (ready_) ready_();
        });
}
