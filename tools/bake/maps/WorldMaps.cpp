// Bake step "maps": the 13 world-map pictures, drawn around the path through each map's level
// bubbles (the same table the game reads), and a review sheet with the bubbles marked on them.
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "Bake.h"
#include "content/MapShapes.h"
#include "lib/Canvas.h"
#include "lib/Png.h"
#include "maps/MapScene.h"
#include "maps/MapThemes.h"

namespace {

using bake::Canvas;
using bake::Rgba;
using maps::MapScene;

// Renders maps 1 to 13 through maps::mapPicture and writes them as game pictures, one for each
// screen shape. bakeMaps drives the work and reuses the 16:9 picture as the backdrop of two review
// images: preview with the measured boxes, and gameLook with sprites cut from the shared atlas.
// Both take their bubble positions from the same MapScene, so the marks can be compared with the
// painted path. Review images go to a folder beside the output folder. The atlas is optional:
// without it gameLook is skipped and the game pictures are still written.
constexpr int kMaps = 13;

// The review sheet: the map at 1280x720 with every bubble, present and button area outlined and
// the bubbles numbered as the game numbers them, to check by eye that path and bubbles agree.
Canvas preview(const Canvas& picture, const MapScene& scene) {
    constexpr int w = 1280, h = 720;
    Canvas c(w, h);
    c.draw(picture, 0, 0, w, h);
    cairo_t* cr = c.cr();
    const double k = double(w) / MapScene::kWidth;
    // The backdrop was placed in canvas pixels; from here on everything is in scene units. One
    // factor serves both axes because the scene and the review image are both 16:9.
    cairo_scale(cr, k, k);
    // Each row is left, top, right, bottom as fractions of the picture. They leave room around the
    // buttons of gameLook: its sticker button starts at 0.91 of the width and spans 0.15 to 0.28
    // of the height, inside the third row.
    const double zones[4][4] = {{0.78, 0, 1, 0.14}, {0, 0, 0.12, 0.16}, {0.88, 0.14, 1, 0.30}, {0.88, 0.80, 1, 1}};
    for (const auto& z : zones) {
        cairo_rectangle(cr, z[0] * MapScene::kWidth, z[1] * MapScene::kHeight, (z[2] - z[0]) * MapScene::kWidth,
                        (z[3] - z[1]) * MapScene::kHeight);
        cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.35);
        cairo_fill(cr);
    }
    const double bw = scene.bubbleW();
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 44);
    for (int i = 0; i < scene.count(); ++i) {
        const auto& row = scene.rows()[size_t(i)];
        const double x = scene.bubbleLeft(i), y = scene.bubbleTop(i);
        if (row.suprizeType == 1) {
            // Same offsets and size as the presentBubble sprite in gameLook (1.2 is its 0.8 *
            // 1.5), so the two must change together.
            cairo_rectangle(cr, x - 1.2 * bw, y - 0.8 * 0.93495 * bw, 1.5 * bw, 1.2 * bw);
            cairo_set_source_rgba(cr, 1, 0.8, 0.1, 0.55);
            cairo_fill_preserve(cr);
            cairo_set_source_rgba(cr, 0.5, 0.3, 0, 1);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // Where the character stands (dashed).
        const double dash = 10;
        cairo_set_dash(cr, &dash, 1, 0);
        // The box ends at the bubble's top edge and starts 0.2 of a bubble to its left.
        cairo_rectangle(cr, x - 0.2 * bw, y - 1.5 * scene.boxH(), 1.6 * bw, 1.5 * scene.boxH());
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.8, 0.6);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // Dashing is context state: left on, it would also break up the circle below and the next
        // present's outline.
        cairo_set_dash(cr, nullptr, 0, 0);
        const auto m = scene.centre(i);
        cairo_arc(cr, m.x, m.y, 0.41 * scene.boxW(), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.3, 1);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        const std::string n = std::to_string(scene.firstLevelNumber() + i);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, n.c_str(), &ext);
        // Centres the inked shape rather than the text origin. With a width of 50 and a bearing of
        // 3 the origin goes to m.x - 28, so the ink runs from m.x - 25 to m.x + 25.
        cairo_move_to(cr, m.x - ext.width / 2 - ext.x_bearing, m.y - ext.height / 2 - ext.y_bearing);
        cairo_show_text(cr, n.c_str());
    }
    return c;
}

// The same map as the game shows it, from the shared atlas when it has been baked: bubbles, the
// presents ahead, the character on the first bubble, the coin counter and the shortcut buttons.
// Only for looking at; returns an empty canvas when the atlas is not there.
struct Atlas {
    // Owned here and released by the destructor. Pass an Atlas by reference, since a copy would
    // hold the same surface and release it again.
    cairo_surface_t* image = nullptr;
    std::map<std::string, std::array<double, 4>> frames;
    ~Atlas() {
        if (image) cairo_surface_destroy(image);
    }
    void draw(cairo_t* cr, const std::string& name, double x, double y, double w, double h) const {
        const auto f = frames.find(name);
        // An unknown name draws nothing, so a renamed sprite shows up as a gap in the review
        // image.
        if (f == frames.end()) return;
        const auto [fx, fy, fw, fh] = f->second;
        cairo_save(cr);
        // The clip is set in canvas units, before the scaling, and keeps neighbouring frames of
        // the atlas out. A 200x100 frame at (300, 40) drawn into a 100x50 box is scaled by 0.5,
        // and atlas pixel (300, 40) lands on the box's corner.
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, w / fw, h / fh);
        cairo_set_source_surface(cr, image, -fx, -fy);
        cairo_paint(cr);
        cairo_restore(cr);
    }
};

bool loadAtlas(const std::filesystem::path& dir, Atlas& atlas) {
    pugi::xml_document doc;
    if (!doc.load_file((dir / "General.xml").c_str())) return false;
    atlas.image = cairo_image_surface_create_from_png((dir / "General.png").c_str());
    // Cairo reports a failed load through an error surface, not a null pointer, so the status has
    // to be asked. The destructor releases that surface as well.
    if (cairo_surface_status(atlas.image) != CAIRO_STATUS_SUCCESS) return false;
    for (auto t : doc.child("TextureAtlas").children("SubTexture"))
        atlas.frames[t.attribute("name").value()] = {t.attribute("x").as_double(), t.attribute("y").as_double(),
                                                     t.attribute("width").as_double(), t.attribute("height").as_double()};
    return true;
}

Canvas gameLook(const Canvas& picture, const MapScene& scene, const Atlas& atlas) {
    constexpr double w = 1280, h = 720;
    Canvas c{int(w), int(h)};
    c.draw(picture, 0, 0, w, h);
    cairo_t* cr = c.cr();
    const double bubbleW = 0.05968 * w;
    for (int i = 0; i < scene.count(); ++i) {
        const auto& row = scene.rows()[size_t(i)];
        const double x = row.x * w, y = row.y * h, bw = 1.2 * bubbleW, bh = 1.2 * 0.93495 * bubbleW;
        atlas.draw(cr, "backLevel", x, y, bw, bh);
        // Three states in one image: the first bubble done, the second with coins, the rest plain.
        atlas.draw(cr, i == 0 ? "levelSuccess" : i == 1 ? "levelUpCoins0" : "level", x, y, bw, bh);
    }
    // A second pass, so that presents lie over neighbouring bubbles. It starts at 1 because the
    // character stands on bubble 0.
    for (int i = 1; i < scene.count(); ++i) {
        const auto& row = scene.rows()[size_t(i)];
        if (row.suprizeType != 1) continue;
        atlas.draw(cr, "presentBubble", row.x * w - 1.2 * bubbleW, row.y * h - 0.8 * 0.93495 * bubbleW, 1.5 * bubbleW,
                   0.8 * 1.5 * bubbleW);
    }
    const auto& first = scene.rows()[0];
    const double cx = first.x * w - 0.2 * bubbleW, cy = first.y * h - 0.4 * 1.5769 * bubbleW;
    // Drawn before the character, whose lower 0.4 of a bubble width overlaps it.
    atlas.draw(cr, "characterPlace", cx, cy + 1.2 * bubbleW, 1.6 * bubbleW, 0.7 * bubbleW);
    atlas.draw(cr, "character1", cx, cy, 1.6 * bubbleW, 1.6 * bubbleW);
    const double coinW = 0.11543 * w;
    atlas.draw(cr, "coinSum", w - coinW - 0.01 * w, 0.01 * h, coinW, 0.4767932 * coinW);
    const double b = 0.075 * w;
    atlas.draw(cr, "greetingCardButton", 0.015 * w, 0.015 * h, b, b);
    atlas.draw(cr, "stickerButton", w - b - 0.015 * w, 0.15 * h, b, b);
    atlas.draw(cr, "parentsScreen", w - b - 0.015 * w, h - b - 0.03 * h, b, b);
    return c;
}

// Review pictures only: cairo's own PNG writer is quicker than the baker's smallest-file one.
void writePreview(const std::filesystem::path& p, const Canvas& c) {
    std::filesystem::create_directories(p.parent_path());
    cairo_surface_write_to_png(c.surface(), p.c_str());
}

void bakeMaps(const bake::Context& ctx) {
    const auto previews = ctx.out.parent_path() / "map-previews";
    // Sixteen cells of 480x270, of which the 13 maps fill the first thirteen.
    Canvas sheet(4 * 480, 4 * 270), looks(4 * 480, 4 * 270);
    Atlas atlas;
    const bool haveAtlas = loadAtlas(ctx.out, atlas);
    for (int map = 1; map <= kMaps; ++map) {
        // One picture for each shape class of screen; the review sheets show the 16:9 one.
        for (const auto& shape : mapshapes::kShapes)
            if (shape.width != MapScene::kWidth)
                ctx.write(mapshapes::pictureFile(map, shape),
                          bake::encodePng(maps::mapPicture(map, shape.width).surface()));
        const MapScene scene(map);
        const Canvas opaque = maps::mapPicture(map);
        // Relies on kShapes[1] being the entry whose width is MapScene::kWidth. The loop above
        // skips that shape by width while this line picks it by index, so reordering the table
        // would store this picture under another shape's name.
        ctx.write(mapshapes::pictureFile(map, mapshapes::kShapes[1]), bake::encodePng(opaque.surface()));
        const Canvas review = preview(opaque, scene);
        writePreview(previews / ("map" + std::to_string(map) + ".png"), review);
        // Row by row, four to a row: map 6 goes to (480, 270) and map 13 to (0, 810).
        sheet.draw(review, ((map - 1) % 4) * 480, ((map - 1) / 4) * 270, 480, 270);
        if (haveAtlas) {
            const Canvas look = gameLook(opaque, scene, atlas);
            writePreview(previews / ("game-map" + std::to_string(map) + ".png"), look);
            looks.draw(look, ((map - 1) % 4) * 480, ((map - 1) / 4) * 270, 480, 270);
        }
    }
    writePreview(previews / "all.png", sheet);
    if (haveAtlas) writePreview(previews / "game-all.png", looks);
}

}  // namespace

// The initialiser runs at program start and adds the step to the baker.
static const bool registered = bake::add({
    .name = "maps",
    .inputs = {"map_layout.inc"},
    .run = bakeMaps,
    .after = {"generalAtlas"},  // only the review sheet uses it
    .code = {"tools/bake/maps/WorldMaps.cpp", "tools/bake/maps/MapScene.cpp", "tools/bake/maps/MapScene.h",
             "tools/bake/maps/MapPainter.cpp", "tools/bake/maps/MapPainter.h", "tools/bake/maps/MapThemes.cpp",
             "tools/bake/maps/Random.h", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp",
             "tools/bake/lib/Png.cpp", "content/MapLayout.h", "content/MapShapes.h"},
});

