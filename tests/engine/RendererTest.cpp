// Drawing onto an SDL software renderer and reading the pixels back: colours, placement,
// opaque against blended drawing, unchanged-frame detection, and Hebrew system text.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Nodes.h"
#include "engine/Renderer.h"
#include "engine/Stage.h"
#include "engine/TextCache.h"

using namespace engine;

namespace {

struct Pixel {
    int r, g, b, a;
};

// A software renderer onto an off-screen Width x Height surface, with its own stage.
template <int Width, int Height>
struct OffscreenFrame : ::testing::Test {
    static constexpr int W = Width, H = Height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    Stage stage{W, H};
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<Renderer>(sdl);
    }
    void TearDown() override {
        stage.root().removeChildren();
        stage.collectRetired();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
};

struct SoftwareFrame : OffscreenFrame<64, 64> {
    void render() {
        renderer->draw(stage);
        ASSERT_TRUE(renderer->readPixels(rgba, w, h));
        ASSERT_EQ(w, W);
    }
    Pixel at(int x, int y) const {
        const unsigned char* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // A texture of solid colours, one per pixel, given as 0xRRGGBBAA.
    std::shared_ptr<Texture> texture(int tw, int th, const std::vector<uint32_t>& px) {
        std::vector<unsigned char> bytes;
        for (uint32_t c : px)
            for (int s : {24, 16, 8, 0}) bytes.push_back(uint8_t(c >> s));
        return renderer->fromRgba(bytes.data(), tw, th);
    }
};

#define EXPECT_RGB(px, R, G, B)                                             \
    do {                                                                     \
        Pixel p_ = (px);                                                     \
        EXPECT_NEAR(p_.r, R, 3) << "g=" << p_.g << " b=" << p_.b;             \
        EXPECT_NEAR(p_.g, G, 3) << "r=" << p_.r << " b=" << p_.b;             \
        EXPECT_NEAR(p_.b, B, 3) << "r=" << p_.r << " g=" << p_.g;             \
    } while (0)

}  // namespace

TEST_F(SoftwareFrame, SolidQuadsLandWhereTheyArePlaced) {
    renderer->clearColor = Color::rgb(0x000000);
    Quad* red = static_cast<Quad*>(stage.root().add<Quad>(20, 10, Color::rgb(0xff0000)));
    red->x = 10;
    red->y = 5;
    Node* group = stage.root().add<Node>();
    group->x = 40;
    group->y = 40;
    group->setScale(2);
    group->add<Quad>(5, 5, Color::rgb(0x00ff00));
    render();
    EXPECT_RGB(at(10, 5), 255, 0, 0);
    EXPECT_RGB(at(29, 14), 255, 0, 0);
    EXPECT_RGB(at(30, 14), 0, 0, 0);
    EXPECT_RGB(at(9, 5), 0, 0, 0);
    EXPECT_RGB(at(49, 49), 0, 255, 0);  // 5 px scaled by 2 from 40
    EXPECT_RGB(at(51, 51), 0, 0, 0);
}

TEST_F(SoftwareFrame, RotatedQuadCoversItsTurnedShape) {
    // A 20 x 20 square turned 45 degrees about its centre at (32, 32): a diamond.
    Quad* q = static_cast<Quad*>(stage.root().add<Quad>(20, 20, Color::rgb(0xffffff)));
    q->alignPivotCenter();
    q->x = q->y = 32;
    q->rotation = degrees(45);
    render();
    EXPECT_RGB(at(32, 32), 255, 255, 255);
    EXPECT_RGB(at(32, 20), 255, 255, 255);  // the top corner reaches 14 px up
    EXPECT_RGB(at(23, 23), 0, 0, 0);         // the unturned square's corner is empty now
    EXPECT_RGB(at(41, 41), 0, 0, 0);
}

TEST_F(SoftwareFrame, ImagesShowTheirAtlasRegionTintedAndFaded) {
    auto tex = texture(4, 1, {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff});
    ASSERT_TRUE(tex);
    auto atlas = TextureAtlas::fromXml(tex, R"(<TextureAtlas><SubTexture name="blue" x="2" y="0" width="1" height="1"/>
        <SubTexture name="white" x="3" y="0" width="1" height="1"/></TextureAtlas>)");
    ASSERT_TRUE(atlas);
    Image* blue = static_cast<Image*>(stage.root().add<Image>(atlas->getTexture("blue")));
    blue->setSize(16, 16);
    Image* tinted = static_cast<Image*>(stage.root().add<Image>(atlas->getTexture("white")));
    tinted->setSize(16, 16);
    tinted->x = 20;
    tinted->color = Color::rgb(0xff8000);
    Image* faded = static_cast<Image*>(stage.root().add<Image>(atlas->getTexture("white")));
    faded->setSize(16, 16);
    faded->x = 40;
    faded->alpha = 0.5f;
    render();
    EXPECT_RGB(at(8, 8), 0, 0, 255);
    EXPECT_RGB(at(28, 8), 255, 128, 0);
    EXPECT_RGB(at(48, 8), 128, 128, 128);  // half white over black
}

// SDL's software renderer leaves a faded, tinted quad's tint on its texture; a scaled copy made
// from that texture afterwards must still take the picture as it is.
TEST_F(SoftwareFrame, AScaledCopyTakesNoTintOfThePictureDrawnBeforeIt) {
    auto tex = texture(2, 2, {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff});
    ASSERT_TRUE(tex);
    Image* faded = stage.root().add<Image>(TextureRegion::whole(tex, "faded"));
    faded->color = Color::rgb(0x0080ff);
    faded->alpha = 0.5f;
    Image* scaled = stage.root().add<Image>(TextureRegion::whole(tex, "scaled"));
    scaled->setSize(20, 20);
    scaled->x = 30, scaled->y = 30;
    render();
    EXPECT_RGB(at(1, 1), 0, 64, 128);
    EXPECT_RGB(at(40, 40), 255, 255, 255);
    EXPECT_EQ(at(40, 40).a, 255);
}

TEST_F(SoftwareFrame, OpaqueImagesIgnoreTheirAlphaChannelBlendedOnesDoNot) {
    // A picture whose pixels are red but fully transparent, over a blue backdrop.
    auto clearRed = texture(1, 1, {0xff000000});
    stage.root().add<Quad>(float(W), float(H), Color::rgb(0x0000ff));
    Image* blended = static_cast<Image*>(stage.root().add<Image>(TextureRegion::whole(clearRed)));
    blended->setSize(16, 16);
    Image* opaque = static_cast<Image*>(stage.root().add<Image>(TextureRegion::whole(clearRed)));
    opaque->setSize(16, 16);
    opaque->x = 32;
    opaque->blend = false;
    render();
    EXPECT_RGB(at(8, 8), 0, 0, 255);   // see-through: the backdrop shows
    EXPECT_RGB(at(40, 8), 255, 0, 0);  // copied as it is
    // An opaque picture that is faded out must blend after all.
    opaque->alpha = 0.5f;
    render();
    EXPECT_RGB(at(40, 8), 0, 0, 255);
}

TEST_F(SoftwareFrame, TellsWhetherTheFrameChanged) {
    Quad* q = static_cast<Quad*>(stage.root().add<Quad>(10, 10, Color::rgb(0xff0000)));
    EXPECT_TRUE(renderer->draw(stage));
    EXPECT_FALSE(renderer->draw(stage));
    q->x = 1;
    EXPECT_TRUE(renderer->draw(stage));
    EXPECT_FALSE(renderer->draw(stage));
    q->color = Color::rgb(0xff0001);
    EXPECT_TRUE(renderer->draw(stage));
    // Same geometry, another picture.
    auto t1 = texture(1, 1, {0xffffffff});
    auto t2 = texture(1, 1, {0xffffffff});
    Image* img = static_cast<Image*>(stage.root().add<Image>(TextureRegion::whole(t1)));
    EXPECT_TRUE(renderer->draw(stage));
    img->setTexture(TextureRegion::whole(t2));
    EXPECT_TRUE(renderer->draw(stage));
    stage.overlay().add<Quad>(3, 3);
    EXPECT_TRUE(renderer->draw(stage));
    EXPECT_FALSE(renderer->draw(stage));
}

TEST_F(SoftwareFrame, OverlayDrawsAboveTheScene) {
    stage.root().add<Quad>(20, 20, Color::rgb(0xff0000));
    stage.overlay().add<Quad>(10, 10, Color::rgb(0x00ff00));
    render();
    EXPECT_RGB(at(5, 5), 0, 255, 0);
    EXPECT_RGB(at(15, 15), 255, 0, 0);
}

TEST_F(SoftwareFrame, ShapesDrawLinesAndOutlines) {
    Shape* s = static_cast<Shape*>(stage.root().add<Shape>());
    s->rectOutline({10, 10, 40, 40}, 4, Color::rgb(0xffff00));
    s->line({0, 60}, {63, 60}, 2, Color::rgb(0x00ffff));
    s->fillCircle({30, 30}, 5, Color::rgb(0xff00ff));
    render();
    EXPECT_RGB(at(30, 10), 255, 255, 0);  // on the top edge
    EXPECT_RGB(at(30, 15), 0, 0, 0);      // inside the outline
    EXPECT_RGB(at(30, 30), 255, 0, 255);
    EXPECT_RGB(at(32, 60), 0, 255, 255);
    EXPECT_RGB(at(32, 63), 0, 0, 0);
}

TEST_F(SoftwareFrame, BitmapTextFitsItsBox) {
    // A font whose glyph "1" is a solid white 10 x 20 cell of the page.
    std::vector<uint32_t> page(32 * 32, 0xffffffff);
    auto tex = texture(32, 32, page);
    auto font = BitmapFont::fromXml(tex, R"(<font><info face="Digits" size="20"/><common lineHeight="20" base="16"/>
        <chars><char id="49" x="0" y="0" width="10" height="20" xoffset="0" yoffset="0" xadvance="10"/></chars></font>)");
    ASSERT_TRUE(font);
    FontRegistry fonts;
    fonts.registerFont(std::move(*font));
    // "1111" is 40 x 20 at its own size; the 20 x 20 box halves it, centred vertically.
    BitmapText* t = static_cast<BitmapText*>(stage.root().add<BitmapText>(fonts, 20, 20, "1111", "Digits"));
    t->x = 10;
    t->y = 10;
    render();
    EXPECT_RGB(at(12, 16), 255, 255, 255);
    EXPECT_RGB(at(29, 24), 255, 255, 255);
    EXPECT_RGB(at(31, 16), 0, 0, 0);   // past the box
    EXPECT_RGB(at(12, 13), 0, 0, 0);   // above the centred line
    EXPECT_RGB(at(12, 26), 0, 0, 0);
}

TEST_F(SoftwareFrame, BitmapTextSeatsAHebrewPointOnTheLetterBeforeIt) {
    // "1" is a 10 x 10 cell; the patah a 4 x 2 bar centred on its origin, hanging below the line;
    // the shin dot a 2 x 2 dot at 7 px from its origin, as fonts place it from a letter's left edge.
    std::vector<uint32_t> page(32 * 32, 0xffffffff);
    auto tex = texture(32, 32, page);
    auto font = BitmapFont::fromXml(tex, R"(<font><info face="Pointed" size="10"/><common lineHeight="14" base="10"/>
        <chars><char id="49" x="0" y="0" width="10" height="10" xoffset="0" yoffset="0" xadvance="12"/>
        <char id="1463" x="12" y="0" width="4" height="2" xoffset="-2" yoffset="11" xadvance="0"/>
        <char id="1473" x="20" y="0" width="2" height="2" xoffset="7" yoffset="-3" xadvance="0"/></chars></font>)");
    ASSERT_TRUE(font);
    FontRegistry fonts;
    fonts.registerFont(std::move(*font));
    // Two letters, the first with a patah, the second with a shin dot; the box is wide enough
    // that nothing is scaled: 24 px of letters, the points taking no room.
    auto* t = stage.root().add<BitmapText>(fonts, 24, 20, "1\u05B71\u05C1", "Pointed");
    t->x = 20;
    t->y = 20;
    t->vAlign = VAlign::Top;
    render();
    // The patah under the middle of the first letter (20..30).
    EXPECT_RGB(at(25, 31), 255, 255, 255);
    EXPECT_RGB(at(22, 31), 0, 0, 0);
    EXPECT_RGB(at(28, 31), 0, 0, 0);
    // The shin dot 7 px from the second letter's left edge.
    EXPECT_RGB(at(39, 17), 255, 255, 255);
    EXPECT_RGB(at(36, 17), 0, 0, 0);
    // The second letter right after the first (at 32): the patah took no room.
    EXPECT_RGB(at(33, 25), 255, 255, 255);
    EXPECT_RGB(at(31, 25), 0, 0, 0);
}

namespace {

// Software frame big enough for text.
struct TextFrame : OffscreenFrame<400, 100> {
    void SetUp() override {
        OffscreenFrame::SetUp();
        if (HasFatalFailure()) return;
        renderer->clearColor = Color::rgb(0xffffff);
    }
    bool ink(int x, int y) const {
        const unsigned char* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
        return p[0] < 128;
    }
    // Horizontal extent of the ink in rows [y0, y1).
    std::pair<int, int> inkColumns(int y0, int y1) const {
        int lo = w, hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x)
                if (ink(x, y)) lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
};

}  // namespace

TEST_F(TextFrame, HebrewIsLaidOutRightToLeft) {
    // The word in the top half, its first letter alone in the bottom half. Read right to left,
    // the word must end on the right with the shape of that letter.
    auto* word = static_cast<SystemText*>(stage.root().add<SystemText>(float(W), H / 2.0f, "שלום", 40, Color::rgb(0)));
    auto* first = static_cast<SystemText*>(stage.root().add<SystemText>(float(W), H / 2.0f, "ש", 40, Color::rgb(0)));
    word->hAlign = first->hAlign = HAlign::Left;
    first->y = H / 2.0f;
    renderer->draw(stage);
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));

    auto profile = [&](int y0, int y1) {
        std::vector<int> cols(size_t(w), 0);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) cols[size_t(x)] += ink(x, y);
        return cols;
    };
    std::vector<int> wordCols = profile(0, H / 2), letterCols = profile(H / 2, H);
    const auto [wl, wr] = inkColumns(0, H / 2);
    const auto letter = inkColumns(H / 2, H);
    const int ll = letter.first, lr = letter.second;
    ASSERT_GT(wr - wl, 2 * (lr - ll)) << "no word was drawn";
    int n = lr - ll + 1;
    // How far the letter's column profile is from the word's, starting at column `at`.
    auto mismatch = [&](int at) {
        int best = 1 << 30;
        for (int shift = -2; shift <= 2; ++shift) {
            int d = 0;
            for (int i = 0; i < n; ++i) {
                int x = at + shift + i;
                d += std::abs((x >= 0 && x < w ? wordCols[size_t(x)] : 0) - letterCols[size_t(ll + i)]);
            }
            best = std::min(best, d);
        }
        return best;
    };
    int atRight = mismatch(wr - n + 1), atLeft = mismatch(wl);
    EXPECT_LT(atRight * 3, atLeft) << "right end " << atRight << ", left end " << atLeft;
}

TEST(TextCacheRuns, MixedLinesAreSplitAndOrderedByDirection) {
    using Run = TextCache::Run;
    EXPECT_EQ(TextCache::visualRuns("שלום"), (std::vector<Run>{{"שלום", true}}));
    EXPECT_EQ(TextCache::visualRuns("abc"), (std::vector<Run>{{"abc", false}}));
    // A Hebrew line with a number: the number keeps its own order and sits on the left.
    EXPECT_EQ(TextCache::visualRuns("שיא 120"), (std::vector<Run>{{"120", false}, {"שיא ", true}}));
    // A Latin line with a Hebrew word: the Hebrew goes on the right.
    EXPECT_EQ(TextCache::visualRuns("ok שלום"), (std::vector<Run>{{"ok ", false}, {"שלום", true}}));
    // Two Hebrew words around a Latin one in a Hebrew line: right to left, word by word.
    EXPECT_EQ(TextCache::visualRuns("אב cd גד"), (std::vector<Run>{{" גד", true}, {"cd", false}, {"אב ", true}}));
}

TEST_F(TextFrame, TextWrapsAtTheBoxWidthAndIsCached) {
    TextCache& cache = renderer->textCache();
    TextCache::Request req;
    req.text = "אחת שתיים שלוש ארבע חמש שש";
    req.size = 20;
    req.boxW = 120;
    const TextCache::Rendered* r = cache.get(req);
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->texture);
    EXPECT_GT(r->lines, 1);
    EXPECT_LE(r->w, 120);
    EXPECT_EQ(cache.get(req), r);
    int before = cache.entries();
    req.color = Color::rgb(0xff0000);
    EXPECT_NE(cache.get(req)->texture, r->texture);
    EXPECT_EQ(cache.entries(), before + 1);

    req.boxW = 0;  // no wrapping
    EXPECT_EQ(cache.get(req)->lines, 1);
    req.text = "one\ntwo";
    EXPECT_EQ(cache.get(req)->lines, 2);
}

TEST_F(TextFrame, ReadsBackWhatANodeTreeLooksLikeOffTheFrame) {
    Node tree;
    tree.add<Quad>(10, 10, Color::rgb(0x00ff00));
    std::vector<unsigned char> pic;
    ASSERT_TRUE(renderer->renderToRgba(tree, 20, 20, pic));
    ASSERT_EQ(pic.size(), 20u * 20u * 4u);
    EXPECT_EQ(pic[1], 255);            // green inside the quad
    EXPECT_EQ(pic[(15 * 20 + 15) * 4 + 3], 0);  // transparent outside it
}

TEST_F(SoftwareFrame, ScaledCopiesStayWithinTheirBudgetAndGoWithTheirPicture) {
    auto tex = texture(2, 2, {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff});
    Image* img = static_cast<Image*>(stage.root().add<Image>(TextureRegion::whole(tex)));
    img->x = img->y = 0.25f;
    size_t most = 0;
    for (int side = 900; side < 1000; side += 3) {  // a picture growing as a pinch grows it
        img->setSize(float(side), float(side));
        render();
        EXPECT_RGB(at(0, 0), 255, 0, 0);
        most = std::max(most, renderer->scaledCopyPixels());
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, size_t(4) << 20);
    img->removeFromParent();
    stage.collectRetired();
    render();
    tex.reset();
    EXPECT_EQ(renderer->scaledCopyPixels(), 0u);
}

TEST_F(SoftwareFrame, TexturesAreRemadeAfterALostDeviceAndOutliveTheirRenderer) {
    auto tex = texture(1, 1, {0x00ff00ff});
    Image* img = static_cast<Image*>(stage.root().add<Image>(TextureRegion::whole(tex)));
    img->setSize(10, 10);
    render();
    EXPECT_RGB(at(5, 5), 0, 255, 0);
    renderer->recreateTextures();
    EXPECT_NE(tex->impl()->texture, nullptr);
    EXPECT_TRUE(renderer->draw(stage));  // a lost device means the frame must be drawn again
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    EXPECT_RGB(at(5, 5), 0, 255, 0);
    EXPECT_EQ(renderer->liveTextures(), 1);

    // The game may still hold pictures when the renderer goes: they become empty, not dangling.
    renderer.reset();
    EXPECT_EQ(tex->impl()->texture, nullptr);
    tex.reset();  // must not touch the renderer that is gone
}
