/*
 * Turns a JSON description of a figure into one PNG that carries both the art and the data to
 * assemble it. Each part is drawn on its own canvas from its list of shapes, then all canvases are
 * packed into an atlas. Only after packing are the parts' rectangles known, so the parts are
 * walked a second time to write the skeleton. That skeleton goes into the PNG as an extra chunk
 * right after the header. Malformed input ends in an exception, not a partial picture.
 */
#include "lib/Figure.h"

#include <zlib.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "lib/AtlasPacker.h"
#include "lib/Canvas.h"
#include "lib/Emoji.h"

namespace bake {
namespace {

using nlohmann::json;

// The alpha pair is scaled from 0-255 to 0-1: "#ff000080" gives red at 128 / 255, about 0.5;
// without the pair the colour is opaque.
Rgba colour(const json& v) {
    const std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) throw std::runtime_error("colour '" + s + "': want #rrggbb or #rrggbbaa");
    const uint32_t rgb = uint32_t(std::stoul(s.substr(1, 6), nullptr, 16));
    const double a = s.size() == 9 ? std::stoul(s.substr(7, 2), nullptr, 16) / 255.0 : 1.0;
    return Rgba::hex(rgb, a);
}

double num(const json& v, size_t i) { return v.at(i).get<double>(); }

// Paints the current path with the shape's fill (flat or graded over [top, bottom]) and stroke.
void paint(Canvas& c, const json& s, double top, double bottom) {
    // The contains() test must come first, since operator[] on a const json needs the key to
    // exist. The path is kept through fill and stroke so that both use the same outline, and the
    // stroke lies over the fill's edge.
    if (s.contains("fill") && s["fill"] != "none") {
        if (s.contains("fill2")) c.fillVertical(colour(s["fill"]), colour(s["fill2"]), top, bottom, true);
        else c.fill(colour(s["fill"]), true);
    }
    if (s.contains("stroke")) c.stroke(colour(s["stroke"]), s.value("width", 3.0), true);
    cairo_new_path(c.cr());
}

void drawShape(Canvas& c, const json& s) {
    const std::string type = s.at("type");
    cairo_t* cr = c.cr();
    if (type == "ellipse" || type == "circle") {
        const double cx = num(s["c"], 0), cy = num(s["c"], 1);
        // A circle's "r" is a single number, an ellipse's an array of two.
        const double rx = type == "circle" ? s["r"].get<double>() : num(s["r"], 0);
        const double ry = type == "circle" ? rx : num(s["r"], 1);
        c.pathEllipse(cx, cy, rx, ry);
        paint(c, s, cy - ry, cy + ry);
    } else if (type == "roundRect") {
        const auto& r = s["rect"];
        c.pathRoundRect(num(r, 0), num(r, 1), num(r, 2), num(r, 3), s.value("r", 0.0));
        paint(c, s, num(r, 1), num(r, 1) + num(r, 3));
    } else if (type == "poly") {
        // Start values beyond real coordinates, so the first point replaces both; the final range
        // is the span the gradient covers.
        double top = 1e9, bottom = -1e9;
        // With no current point, the first cairo_line_to acts as a move; a leftover path would be
        // joined to this polygon.
        cairo_new_path(cr);
        for (const auto& p : s.at("points")) {
            cairo_line_to(cr, num(p, 0), num(p, 1));
            top = std::min(top, num(p, 1));
            bottom = std::max(bottom, num(p, 1));
        }
        if (!s.value("open", false)) cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        paint(c, s, top, bottom);
    } else if (type == "line") {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        c.line(num(s["from"], 0), num(s["from"], 1), num(s["to"], 0), num(s["to"], 1), colour(s.at("stroke")),
               s.value("width", 3.0));
    } else if (type == "emoji") {
        const auto& r = s["rect"];
        // The third value is the side of the emoji's square; a fourth is not read.
        Emoji::draw(c, s.at("text").get<std::string>(), num(r, 0), num(r, 1), num(r, 2));
    } else {
        throw std::runtime_error("unknown shape type '" + type + "'");
    }
}

}  // namespace

std::string addPngChunk(const std::string& png, const std::string& type, const std::string& data) {
    constexpr size_t kAfterIhdr = 8 + 25;  // the signature, then IHDR's length, type, 13 bytes and CRC
    // The length test guards the read at offset 12, which is the 8-byte signature plus IHDR's
    // 4-byte length.
    if (png.size() < kAfterIhdr || png.compare(12, 4, "IHDR") != 0 || type.size() != 4)
        throw std::runtime_error("not a PNG with IHDR first");
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // A PNG chunk's CRC covers type and data but not the length field, and that length counts the
    // data alone.
    const std::string body = type + data;
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
    return png.substr(0, kAfterIhdr) + be32(uint32_t(data.size())) + body + be32(crc) + png.substr(kAfterIhdr);
}

std::string bakeFigure(const std::string& descriptionJson) {
    const json d = json::parse(descriptionJson);
    const std::string figure = d.at("figure");
    AtlasPacker packer;
    for (const auto& p : d.at("parts")) {
        const auto& size = p.at("size");
        Canvas c(int(std::lround(num(size, 0))), int(std::lround(num(size, 1))));
        // Shapes are painted in list order, so later ones cover earlier ones.
        for (const auto& s : p.value("shapes", json::array())) drawShape(c, s);
        packer.add(p.at("name"), std::move(c));
    }
    const auto packed = packer.pack(d.at("output"));

    json parts = json::array();
    for (const auto& p : d.at("parts")) {
        const auto& rect = packed.rects.at(p.at("name"));
        json part = {{"name", p.at("name")}, {"rx", rect.x}, {"ry", rect.y}, {"rw", rect.width}, {"rh", rect.height},
                     {"pivotX", num(p.at("pivot"), 0)}, {"pivotY", num(p.at("pivot"), 1)}};
        // An empty parent is treated like a missing one: the key is left out.
        if (p.contains("parent") && !p["parent"].get<std::string>().empty()) part["parent"] = p["parent"];
        // Copied only when given, so whoever reads the skeleton must supply the defaults.
        for (const char* key : {"x", "y", "rotation", "scaleX", "scaleY"})
            if (p.contains(key)) part[key] = p[key];
        parts.push_back(part);
    }
    // nlohmann reads a braced list of pairs that start with a string as an object, so the extra
    // braces make the figure's name a key under "figures".
    json skeleton = {{"figures",
                      {{figure,
                        {{"width", d.at("width")},
                         {"height", d.at("height")},
                         {"parts", parts},
                         {"animations", d.value("animations", json::object())}}}}}};
    // In PNG, the lower-case first letter marks the chunk as optional, so ordinary decoders skip
    // it and still show the atlas.
    return addPngChunk(packed.png, "skEl", skeleton.dump());
}

}  // namespace bake
