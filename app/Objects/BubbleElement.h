// A picture bubble of the fish game: a picture of the picture dictionary inside a big bubble,
// 0.2 H square, named by its picture. It loads its picture, then hands control back to the
// screen, which places the next bubble.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Nodes.h"

class Game;

class BubbleElement : public engine::Node {
public:
    // `ready` runs once the picture has arrived and the bubble is built.
    BubbleElement(Game& game, engine::TextureRegion bubble, float side, std::string pictureName, std::function<void()> ready);
    // Another picture: the old one is let go once the new one shows.
    void LoadAndSetNewElement(std::string pictureName);

    std::string pictureName;

private:
    void load();
    Game& game_;
    std::function<void()> ready_;
    float side_;
    std::shared_ptr<engine::Texture> texture_;
    engine::Image* picture_ = nullptr;
    engine::Image* bubble_ = nullptr;
};
