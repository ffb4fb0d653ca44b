// An off-screen software renderer with its own stage, for tests that look at drawn pixels.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Stage.h"

// Owns the surface, the SDL renderer on it, the engine renderer and a stage. Check ok() first,
// then call render(), and only then read pixels.
struct SoftwareCanvas {
    SoftwareCanvas(int w, int h) : W(w), H(h), stage(w, h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (sdl) renderer = std::make_unique<engine::Renderer>(sdl);
    }
    ~SoftwareCanvas() {
        // Teardown runs from user to used: nodes go while the renderer still exists, the engine
        // renderer goes before the SDL renderer it was given, and the surface goes last because
        // SDL draws into it.
        stage.root().removeChildren();
        stage.collectRetired();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    bool ok() const { return renderer != nullptr; }
    void render() {
        renderer->draw(stage);
        int w = 0, h = 0;
        // A failed ASSERT returns from render() only; the calling test carries on.
        ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    }
    // 0xRRGGBB of a pixel.
    uint32_t rgb(int x, int y) const {
        // Four bytes a pixel, row by row: with W 120, pixel (5, 2) starts at (2 * 120 + 5) * 4 =
        // 980.
        const unsigned char* p = &rgba[(size_t(y) * size_t(W) + size_t(x)) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    int channel(int x, int y, int c) const { return rgba[(size_t(y) * size_t(W) + size_t(x)) * 4 + size_t(c)]; }

    int W, H;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Stage stage;
    std::vector<unsigned char> rgba;
};
