// Redrawing only what changed: after each kind of change the picture drawn from the changed
// rectangles must equal, pixel for pixel, a full redraw of the same stage (on the headless
// platform's software renderer and picture format), and a frame with no change draws nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <random>

#include "engine/Nodes.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

constexpr int W = 640, H = 400;

// A stage with one node for each way of drawing that the tests disturb: scaled, translucent,
// nested, turned and mirrored pictures, a quad and a shape. The raw pointers only refer to nodes
// that live in the stage's tree, so they are of use only while the node is still there.
struct Scene {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    Stage stage{W, H};
    std::shared_ptr<Texture> noise, noise2;
    Image* backdrop = nullptr;
    Node* group = nullptr;
    Image *a = nullptr, *b = nullptr, *c = nullptr, *child = nullptr, *mirrored = nullptr;
    Quad* quad = nullptr;
    Shape* shape = nullptr;

    // Pictures of random pixels, so that any sampling difference shows.
    std::shared_ptr<Texture> noiseTexture(int w, int h, unsigned seed, bool seeThrough) {
        // A fixed seed gives the same pixels on each run, so a difference found once can be found
        // again.
        std::mt19937 rng(seed);
        std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(rng());
        if (!seeThrough)
            for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        return renderer->fromRgba(px.data(), w, h);
    }

    // The order matters: the SDL renderer draws into the surface, the Renderer wraps the SDL
    // renderer, and textures can be made only once the Renderer exists.
    explicit Scene(bool withBackdrop) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
        renderer->clearColor = Color::rgb(0x203040);
        noise = noiseTexture(97, 61, 1, true);
        noise2 = noiseTexture(97, 61, 2, true);
        if (withBackdrop) {
            // A picture larger than the stage, scaled down to cover it opaquely.
            backdrop = stage.root().add<Image>(TextureRegion::whole(noiseTexture(480, 300, 3, false), "back"));
            // 480x300 to 640x400 is a scale of 4/3 both ways, so redrawing part of the backdrop
            // has to sample it exactly as a full redraw does.
            backdrop->setSize(W, H);
            // Its alpha is 255 throughout, so drawing it without blending loses nothing.
            backdrop->blend = false;
        }
        a = stage.root().add<Image>(TextureRegion::whole(noise, "a"));
        // Positions and scales here are mostly fractional, so that edges fall between pixels,
        // where a redraw of a part is most likely to round differently from a full one.
        a->x = 20.3f, a->y = 15.7f;
        a->setScale(1.37f);
        b = stage.root().add<Image>(TextureRegion::whole(noise2, "b"));
        b->x = 90.5f, b->y = 60.25f;
        b->setScale(0.8f);
        b->alpha = 0.7f;
        quad = stage.root().add<Quad>(60.5f, 40.25f, Color::rgb(0xE04020, 160));
        quad->x = 150.2f, quad->y = 100.6f;
        group = stage.root().add<Node>();
        group->x = 200, group->y = 40;
        child = group->add<Image>(TextureRegion::whole(noise, "child"));
        child->setScale(0.9f);
        c = group->add<Image>(TextureRegion::whole(noise2, "c"));
        c->x = 30, c->y = 50;
        // Close to the middle of the 97x61 picture, so it turns nearly in place.
        c->pivotX = 48, c->pivotY = 30;
        c->rotation = 0.4f;
        mirrored = stage.root().add<Image>(TextureRegion::whole(noise2, "mirrored"));
        mirrored->x = 420.6f, mirrored->y = 230.2f;
        mirrored->scaleX = -1.2f, mirrored->scaleY = 0.7f;
        shape = stage.root().add<Shape>();
        shape->line({10, 180}, {150, 150}, 5, Color::rgb(0x10E010));
        shape->fillCircle({260, 160}, 25, Color::rgb(0xF0F020, 200));
        shape->rectOutline({30.5f, 120.5f, 80, 40}, 3, Color::rgb(0x2020F0));
    }
    ~Scene() {
        stage.root().removeChildren();
        stage.collectRetired();
        // Reset by hand because members are destroyed only after this body has run, when the SDL
        // renderer under it would already be gone.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    std::vector<unsigned char> pixels() {
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readPixels(rgba, w, h));
        return rgba;
    }
    // Adds up the rectangles of the last draw. Where rectangles overlap the shared part counts
    // twice, so the sum is never below the area really covered.
    long damagedArea() const {
        long n = 0;
        for (const auto& r : renderer->lastDamage()) n += long(r.w) * r.h;
        return n;
    }
    // Draws only what changed, then everything, and counts the bytes that differ.
    int differenceFromFullRedraw(long* damaged = nullptr) {
        // This draw must come first: it is the partial one under test, and its damage has to be
        // read before the full redraw replaces it. The flag is put back afterwards so that later
        // frames are partial again. Bytes are compared, so one wrong pixel can add up to 4 to the
        // result.
        renderer->draw(stage);
        if (damaged) *damaged = damagedArea();
        auto partial = pixels();
        renderer->fullRedraw = true;
        renderer->draw(stage);
        renderer->fullRedraw = false;
        auto full = pixels();
        int diff = 0;
        for (size_t i = 0; i < full.size(); ++i) diff += partial[i] != full[i];
        return diff;
    }
};

struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    bool small;  // touches a part of the stage only
};

// Each entry is applied to a new Scene for each parameter, so an entry may remove or hide nodes
// without affecting the next one.
const std::vector<Change> kChanges = {
    {"move", [](Scene& s) { s.a->x += 7.6f, s.a->y -= 3.3f; }, true},
    {"move by a fraction of a pixel", [](Scene& s) { s.b->x += 0.37f; }, true},
    {"re-texture", [](Scene& s) { s.a->setTexture(TextureRegion::whole(s.noise2, "a2")); }, true},
    {"fade", [](Scene& s) { s.b->alpha = 0.35f; }, true},
    {"fade out altogether", [](Scene& s) { s.quad->alpha = 0; }, true},
    {"hide", [](Scene& s) { s.c->visible = false; }, true},
    {"reorder to the top", [](Scene& s) { s.stage.root().moveToTop(s.a); }, true},
    {"reorder to the bottom", [](Scene& s) { s.stage.root().setChildIndex(s.shape, 0); }, false},
    {"child of a moved node", [](Scene& s) { s.group->x -= 33.3f, s.group->y += 12; }, true},
    {"turn and scale", [](Scene& s) { s.c->rotation += 0.05f, s.c->scaleX *= 1.1f; }, true},
    {"tint", [](Scene& s) { s.a->color = Color::rgb(0xFF8080); }, true},
    {"mirrored picture", [](Scene& s) { s.mirrored->x -= 40.3f; }, true},
    {"new node", [](Scene& s) {
         auto* q = s.stage.root().add<Quad>(20, 20, Color::rgb(0x00FFFF, 128));
         q->x = 5, q->y = 5;
     }, true},
    {"removed node", [](Scene& s) { s.b->removeFromParent(); }, true},
    {"shape redrawn", [](Scene& s) {
         // The line moves by 2 px while the circle and the outline vanish, so the damage must
         // cover what was drawn before as well as what is drawn now.
         s.shape->clear();
         s.shape->line({12, 178}, {148, 152}, 5, Color::rgb(0x10E010));
     }, true},
    {"overlay", [](Scene& s) { s.stage.overlay().add<Quad>(30, 30, Color::rgb(0xFFFFFF, 90))->x = 100; }, true},
    {"backdrop or clear colour", [](Scene& s) {
         // Either branch affects the whole stage: a half-pixel shift samples the entire backdrop
         // anew, and the clear colour shows wherever no node covers it. Hence no limit on the
         // damage.
         if (s.backdrop) s.backdrop->x = 0.5f;
         else s.renderer->clearColor = Color::rgb(0x405060);
     }, false},
};

// The parameter says whether the scene has an opaque backdrop or shows the clear colour behind its
// nodes.
class DamageTracking : public ::testing::TestWithParam<bool> {};

TEST_P(DamageTracking, EachKindOfChangeRedrawsAsAFullRedrawWould) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        Scene s(GetParam());
        // Gives the renderer an earlier frame to compare with; otherwise the draw after the change
        // would be the first one.
        s.renderer->draw(s.stage);
        change.apply(s);
        long damaged = 0;
        EXPECT_EQ(s.differenceFromFullRedraw(&damaged), 0);
        EXPECT_GT(damaged, 0);
        if (change.small) EXPECT_LT(damaged, long(W) * H / 2);
    }
}

// The node is absent from the earlier frame, so there is no old place to redraw and the damage
// must come from its new place alone.
TEST_P(DamageTracking, ShowAfterHide) {
    Scene s(GetParam());
    s.c->visible = false;
    s.renderer->draw(s.stage);
    s.c->visible = true;
    EXPECT_EQ(s.differenceFromFullRedraw(), 0);
}

TEST_P(DamageTracking, AFrameWithNoChangeDrawsNothing) {
    Scene s(GetParam());
    EXPECT_TRUE(s.renderer->draw(s.stage));
    auto before = s.pixels();
    EXPECT_FALSE(s.renderer->draw(s.stage));
    EXPECT_TRUE(s.renderer->lastDamage().empty());
    EXPECT_EQ(s.renderer->lastDrawCalls(), 0);
    EXPECT_EQ(s.pixels(), before);
    // A change and its undoing within one frame leave nothing to draw either.
    s.a->x += 10;
    // Undone exactly: 20.3 and 30.3 both lie between 16 and 32, where floats are evenly spaced, so
    // adding and taking away 10 rounds nothing.
    s.a->x -= 10;
    EXPECT_FALSE(s.renderer->draw(s.stage));
}

TEST_P(DamageTracking, AWalkOfRandomChangesStaysEqualToFullRedraws) {
    Scene s(GetParam());
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-1, 1);
    // The group is listed with both of its children, so a child's own change can build on an
    // earlier one of its parent.
    Node* nodes[] = {s.a, s.b, s.c, s.child, s.quad, s.group};
    s.renderer->draw(s.stage);
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        Node* n = nodes[rng() % std::size(nodes)];
        switch (rng() % 5) {
            case 0: n->x += 9 * u(rng), n->y += 9 * u(rng); break;
            case 1: n->rotation += 0.2f * u(rng); break;
            case 2: n->alpha = std::clamp(n->alpha + 0.3f * u(rng), 0.0f, 1.0f); break;
            case 3: n->visible = !n->visible; break;
            case 4: n->parent()->moveToTop(n); break;
        }
        // Two frames in a row drawn partially, then compared.
        if (step % 2) s.renderer->draw(s.stage);
        else ASSERT_EQ(s.differenceFromFullRedraw(), 0);
    }
}

// A pile of scaled pictures, each overlapping the next, under a large scaled card: moving the top
// one redraws around it only, not the pile and the card it touches.
TEST(DamageTracking, AChangeAmongOverlappingScaledPicturesStaysSmall) {
    Scene s(true);
    auto* card = s.stage.root().add<Image>(TextureRegion::whole(s.noise, "card"));
    card->x = 10.5f, card->y = 10.5f;
    card->setSize(W - 21, H - 21);
    std::vector<Image*> pile;
    // Eight columns by five rows. The narrowest piece is about 82 px wide (97 * 0.85) against a
    // column step of 70.3, so neighbours in a row overlap.
    for (int i = 0; i < 40; ++i) {
        auto* p = s.stage.root().add<Image>(TextureRegion::whole(i % 2 ? s.noise : s.noise2, "piece"));
        p->x = 15.25f + float(i % 8) * 70.3f, p->y = 20.75f + float(i / 8) * 70.6f;
        p->setScale(0.85f + 0.01f * float(i));
        pile.push_back(p);
    }
    s.renderer->draw(s.stage);
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        // The last piece is about 120 by 76 px at scale 1.24. Its old and new places together span
        // about 132 by 83, some 10,900 pixels, which leaves only a little room under the limit of
        // 12,800.
        pile.back()->x -= 11.4f, pile.back()->y -= 7.3f;
        long damaged = 0;
        ASSERT_EQ(s.differenceFromFullRedraw(&damaged), 0);
        EXPECT_LT(damaged, long(W) * H / 20);
    }
}

// Many small pictures moving apart from each other at once (snowflakes, bubbles): they keep
// small rectangles of their own, however many there are, and the picture stays exact.
TEST(DamageTracking, ManySmallScatteredChangesStaySmall) {
    Scene s(true);
    s.mirrored->visible = s.c->visible = false;  // no picture that widens a rectangle over itself
    std::vector<Image*> flakes;
    std::mt19937 rng(3);
    for (int i = 0; i < 30; ++i) {
        auto* f = s.stage.root().add<Image>(TextureRegion::whole(s.noise, "flake"));
        f->setScale(0.1f + 0.002f * float(i));
        // The largest flake is about 15 by 10 px, so keeping 20 px from the right and bottom edges
        // leaves every flake wholly on the stage, even after its four small moves.
        f->x = float(rng() % (W - 20)) + 0.3f, f->y = float(rng() % (H - 20)) + 0.6f;
        flakes.push_back(f);
    }
    s.renderer->draw(s.stage);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        for (auto* f : flakes) f->y += 0.65f;
        // Drawn here so that the damage can be read before the comparison below draws again.
        // Nothing changes in between, so that comparison still judges the picture this partial
        // draw left.
        s.renderer->draw(s.stage);
        EXPECT_GT(s.renderer->lastDamage().size(), 12u) << "kept apart";
        EXPECT_LT(s.damagedArea(), long(W) * H / 8);
        ASSERT_EQ(s.differenceFromFullRedraw(), 0);
    }
}

// Runs each TEST_P twice, without and with the backdrop. The plain TESTs above take no parameter
// and run once, on a scene with the backdrop.
INSTANTIATE_TEST_SUITE_P(Backdrop, DamageTracking, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OverABackdrop" : "OverTheClearColour"; });

}  // namespace
