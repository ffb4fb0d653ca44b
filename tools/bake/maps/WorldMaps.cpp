// Bake step "maps": the 13 world-map pictures, drawn around the path through each map's level
// bubbles (the same table the game reads), and a review sheet with the bubbles marked on them.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Bake.h"
#include "lib/Canvas.h"
#include "lib/Png.h"
#include "maps/MapScene.h"
#include "maps/MapThemes.h"

namespace {

using bake::Canvas;
using bake::Rgba;
using maps::MapScene;

constexpr int kMaps = 13;

// The review sheet: the map at 1280x720 with every bubble, present and button area outlined and
// the bubbles numbered as the game numbers them, to check by eye that path and bubbles agree.
Canvas preview(const Canvas& picture, const MapScene& scene) {
    constexpr int w = 1280, h = 720;
    Canvas c(w, h);
    c.draw(picture, 0, 0, w, h);
    cairo_t* cr = c.cr();
    const double k = double(w) / MapScene::kWidth;
    cairo_scale(cr, k, k);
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
        cairo_rectangle(cr, x - 0.2 * bw, y - 1.5 * scene.boxH(), 1.6 * bw, 1.5 * scene.boxH());
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.8, 0.6);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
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
        cairo_move_to(cr, m.x - ext.width / 2 - ext.x_bearing, m.y - ext.height / 2 - ext.y_bearing);
        cairo_show_text(cr, n.c_str());
    }
    return c;
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

void bakeMaps(const bake::Context& ctx) {
    const auto previews = ctx.out.parent_path() / "map-previews";
    Canvas sheet(4 * 480, 4 * 270);
    for (int map = 1; map <= kMaps; ++map) {
        const MapScene scene(map);
        const Canvas opaque = maps::mapPicture(map);
        ctx.write("maps/map" + std::to_string(map) + ".png", bake::encodePng(opaque.surface()));
        const Canvas review = preview(opaque, scene);
        writeFile(previews / ("map" + std::to_string(map) + ".png"), review.png());
        sheet.draw(review, ((map - 1) % 4) * 480, ((map - 1) / 4) * 270, 480, 270);
    }
    writeFile(previews / "all.png", sheet.png());
}

}  // namespace

static const bool registered = bake::add({
    .name = "maps",
    .inputs = {"map_layout.inc"},
    .run = bakeMaps,
    .code = {"tools/bake/maps/WorldMaps.cpp", "tools/bake/maps/MapScene.cpp", "tools/bake/maps/MapScene.h",
             "tools/bake/maps/MapPainter.cpp", "tools/bake/maps/MapPainter.h", "tools/bake/maps/MapThemes.cpp",
             "tools/bake/maps/Random.h", "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Emoji.cpp",
             "tools/bake/lib/Png.cpp", "content/MapLayout.h"},
});

