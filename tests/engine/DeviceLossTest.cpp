// Each picture is held once: a texture from an asset file keeps no copy of its pixels, and after a
// forced device reset (a new SDL renderer, every device texture gone) it is decoded again from the
// file and the stage looks exactly as before.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Nodes.h"
#include "engine/PngFile.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

constexpr int W = 200, H = 120;

std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct DeviceLoss : ::testing::Test {
    std::string dir = (std::filesystem::temp_directory_path() / ("otipele-loss-" + std::to_string(::getpid()))).string();
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    Stage stage{W, H};

    void SetUp() override {
        std::filesystem::create_directories(dir);
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
    }
    void TearDown() override {
        stage.root().removeChildren();
        stage.collectRetired();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        std::filesystem::remove_all(dir);
    }
    // A picture of random pixels written as a PNG file.
    std::string pngFile(const std::string& name, int w, int h, unsigned seed) {
        std::mt19937 rng(seed);
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        for (auto& b : px) b = uint8_t(rng());
        std::string path = dir + "/" + name;
        EXPECT_TRUE(writePng(path, px, w, h));
        return path;
    }
    std::vector<unsigned char> picture() {
        renderer->draw(stage);
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readPixels(rgba, w, h));
        return rgba;
    }
};

TEST_F(DeviceLoss, TexturesComeBackIdenticalAfterAForcedReset) {
    const std::string back = pngFile("back.png", 300, 180, 1), sprite = pngFile("sprite.png", 40, 30, 2);
    auto backTex = renderer->fromPngFile(readAll(back), back);
    auto spriteTex = renderer->fromPngFile(readAll(sprite), sprite);
    ASSERT_TRUE(backTex && spriteTex);
    // Pictures from files keep nothing beside the device; one made in memory must keep its copy.
    EXPECT_EQ(renderer->keptBytes(), 0u);
    std::vector<unsigned char> px(16 * 16 * 4, 180);
    auto memTex = renderer->fromRgba(px.data(), 16, 16);
    EXPECT_EQ(renderer->keptBytes(), 16u * 16u * 4u);

    auto* b = stage.root().add<Image>(TextureRegion::whole(backTex, "back"));
    b->setSize(W, H);
    b->blend = false;
    auto* s = stage.root().add<Image>(TextureRegion::whole(spriteTex, "sprite"));
    s->x = 30.5f, s->y = 20.25f, s->rotation = 0.3f;
    s->setScale(1.5f);
    auto* m = stage.root().add<Image>(TextureRegion::whole(memTex, "memory"));
    m->x = 150, m->y = 80;
    const auto before = picture();

    SDL_Renderer* fresh = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(fresh, nullptr);
    SDL_RenderClear(fresh);  // the old picture is gone with the device
    renderer->resetDevice(fresh);
    SDL_DestroyRenderer(sdl);
    sdl = fresh;
    EXPECT_NE(backTex->impl()->texture, nullptr);
    EXPECT_NE(spriteTex->impl()->texture, nullptr);
    EXPECT_EQ(picture(), before);

    // An SDL device-reset event on the same renderer: the same again.
    renderer->recreateTextures();
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(renderer->liveTextures(), 3);
}

}  // namespace
