// The particle emitter: its description (defaults, ranges, refusals), birth at the rate up to the
// most particles, life and death, size and colour over life, the shared clock driving it, all
// particles in one draw item whose box the renderer redraws, and a hidden or empty emitter
// drawing nothing.
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/ParticleEmitter.h"

using namespace engine;

namespace {

// Steps an emitter forward and checks its particle counts, then each particle's place, size and
// colour, then the draw item and the painted pixels. Every emitter test starts from one steady
// configuration whose round numbers and zero spread let the expected values be worked out by hand.
// Time is fed in either as steps through advance() or as clock readings through advanceTo(). Only
// the last test paints on a canvas; the others read the emitter or the draw list directly.
ParticleConfig steady() {
    ParticleConfig c;
    c.rate = 10;
    c.maxParticles = 100;
    c.life = 1;
    c.speed = 10;
    c.angle = 90;
    c.spread = 0;
    c.startSize = 2;
    c.endSize = 6;
    c.startColor = {200, 100, 0, 255};
    c.endColor = {0, 100, 200, 55};
    return c;
}

TextureRegion region(int w = 16, int h = 16) { return TextureRegion::whole(std::make_shared<Texture>(w, h), "smoke"); }

TEST(ParticleConfig, ReadsItsDescriptionWithDefaultsAndRanges) {
    // Numbers out of range are pulled to the nearest limit, so 5000 particles become 2000 and a
    // spread of -3 becomes 0. A colour may carry its alpha as a last pair of digits (40 is 64);
    // without one it is opaque.
    const auto c = ParticleConfig::fromJson(
        R"({"texture":"smoke","rate":40,"maxParticles":5000,"life":0.5,"spread":-3,)"
        R"("startSize":0.8,"endSize":2,"startColor":"#ff8000","endColor":"#10203040"})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->texture, "smoke");
    EXPECT_EQ(c->rate, 40);
    EXPECT_EQ(c->maxParticles, 2000) << "brought into range";
    EXPECT_EQ(c->spread, 0);
    EXPECT_EQ(c->life, 0.5);
    EXPECT_EQ(c->speed, ParticleConfig{}.speed) << "a missing field keeps its default";
    EXPECT_EQ(c->startColor, (Color{255, 128, 0, 255}));
    EXPECT_EQ(c->endColor, (Color{16, 32, 48, 64}));

    // Unlike a number out of range, one malformed colour refuses the whole description, as does
    // text that is cut short or not an object.
    for (const char* bad : {"", "[1,2]", "{\"rate\":", R"({"startColor":"red"})", R"({"endColor":"#12345"})"})
        EXPECT_FALSE(ParticleConfig::fromJson(bad)) << bad;
}

TEST(ParticleEmitter, BornAtTheRateLivingTheirLifeUpToTheMost) {
    ParticleEmitter e(steady(), region());
    // 0.55 s at ten a second is 5.5 births, of which five are complete.
    e.advance(0.55);
    EXPECT_EQ(e.count(), 5) << "ten a second";
    e.advance(0.5);
    EXPECT_EQ(e.count(), 10) << "none has lived a second yet";
    // At 1.55 s the five born by 0.5 s are past their one second, and five more have come since
    // 1.05 s.
    e.advance(0.5);
    EXPECT_EQ(e.count(), 10) << "as many die as are born";
    e.emitting = false;
    e.advance(1.0);
    EXPECT_EQ(e.count(), 0) << "without births they live out their life";

    auto crowded = steady();
    crowded.rate = 1000;
    crowded.maxParticles = 7;
    ParticleEmitter full(crowded, region());
    // Half a second at this rate would bring 500 births; the cap holds them at seven.
    full.advance(0.5);
    EXPECT_EQ(full.count(), 7);
}

TEST(ParticleEmitter, ParticlesFlyFromTheSourceGrowingAndChangingColour) {
    ParticleEmitter e(steady(), region());
    // The unit scales both speed and size, hence the factor 3 in both expectations below.
    e.unit = 3;
    e.source = {50, 40};
    e.advance(0.1);  // the first is born
    ASSERT_EQ(e.count(), 1);
    e.advance(0.5);
    const auto& p = e.particles()[0];
    EXPECT_NEAR(p.pos.x, 50, 1e-3);
    EXPECT_NEAR(p.pos.y, 40 + 0.5 * 10 * 3, 1e-3) << "down, ten units a second";
    // Half way through its life the size is 4 before scaling, so 12; each colour channel is half
    // way too, with alpha going from 255 to 155.
    EXPECT_NEAR(e.sizeAt(p), (2 + 4 * 0.5) * 3, 1e-3);
    EXPECT_EQ(e.colourAt(p), (Color{100, 100, 100, 155}));
}

TEST(ParticleEmitter, TheSharedClockDrivesIt) {
    ParticleEmitter e(steady(), region());
    // The first reading only sets the reference time. Counting from zero instead would make 100
    // seconds pass at once and bring births.
    e.advanceTo(100);  // only the start
    EXPECT_EQ(e.count(), 0);
    e.advanceTo(100.35);
    EXPECT_EQ(e.count(), 3);
    e.advanceTo(100.35);
    EXPECT_EQ(e.count(), 3) << "no time, no change";
}

TEST(ParticleEmitter, AllParticlesAreOneDrawItemCoveringThem) {
    ParticleEmitter e(steady(), region());
    e.source = {10, 10};
    RenderContext ctx;
    e.draw(ctx, {}, 1);
    EXPECT_TRUE(ctx.items().empty()) << "nothing alive, nothing drawn";
    // Each step is worth half a birth, so fractions must carry over from one step to the next: 19
    // x 0.05 s gives 9.5 births, nine of them complete.
    for (int f = 0; f < 19; ++f) e.advance(0.05);
    ASSERT_EQ(e.count(), 9);
    // Moved after the births: the particles follow their node, and bounds() includes its position.
    e.x = 100;
    ctx.clear();
    e.draw(ctx, e.localTransform(), 1);
    ASSERT_EQ(ctx.items().size(), 1u);
    const auto& it = ctx.items()[0];
    // One quad per particle, as two triangles of three indices: 54 in all.
    EXPECT_EQ(it.indexCount, 9u * 6);
    const Rect b = e.bounds();
    EXPECT_NEAR(it.x0, b.x, 1e-3);
    EXPECT_NEAR(it.y0, b.y, 1e-3);
    EXPECT_NEAR(it.x1, b.x + b.w, 1e-3);
    EXPECT_NEAR(it.y1, b.y + b.h, 1e-3);
    // With no spread all the centres share x = 110, so the largest particle alone sets the left
    // edge.
    EXPECT_NEAR(b.x, 100 + 10 - e.sizeAt(e.particles()[0]) / 2, 1e-3) << "the oldest is the largest";
    EXPECT_GT(e.sizeAt(e.particles()[0]), e.sizeAt(e.particles()[8]));
}

TEST(ParticleEmitter, OnStageItsMovingParticlesAreRedrawnAndAHiddenOneVanishes) {
    SoftwareCanvas canvas(200, 120);
    ASSERT_TRUE(canvas.ok());
    canvas.renderer->clearColor = Color::rgb(0x000000);
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    auto tex = canvas.renderer->fromRgba(white.data(), 16, 16);
    auto c = steady();
    // White, still and of constant size, so a pixel at a birthplace stays white for as long as its
    // particle lives.
    c.startColor = c.endColor = {255, 255, 255, 255};
    c.speed = 0;
    c.startSize = c.endSize = 8;
    auto* e = canvas.stage.root().add<ParticleEmitter>(c, TextureRegion::whole(tex, "smoke"));
    e->source = {50, 60};
    e->advance(0.15);
    canvas.render();
    EXPECT_EQ(canvas.rgb(50, 60), 0xffffffu);
    EXPECT_EQ(canvas.rgb(150, 60), 0x000000u);

    // Moving the source affects only later births; the first particle must stay at x = 50.
    e->source = {150, 60};
    e->advance(0.1);  // a second one where the source went
    canvas.render();
    EXPECT_EQ(canvas.rgb(150, 60), 0xffffffu);
    EXPECT_EQ(canvas.rgb(50, 60), 0xffffffu);
    EXPECT_EQ(canvas.renderer->lastDrawCalls(), 1) << "one batch for every particle";

    // Both spots must be painted over with the background, although the emitter itself no longer
    // draws.
    e->visible = false;
    canvas.render();
    EXPECT_EQ(canvas.rgb(50, 60), 0x000000u);
    EXPECT_EQ(canvas.rgb(150, 60), 0x000000u);
}

}  // namespace
