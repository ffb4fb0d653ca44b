// Shelf packing of atlas pictures.
#include "lib/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <stdexcept>

namespace bake {

// Makes text fit for a double-quoted XML attribute. It works byte by byte, so UTF-8 sequences pass
// through whole; a single quote is left as it is.
std::string xmlEscape(const std::string& s) {
    std::string o;
    for (char c : s) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}

void AtlasPacker::add(const std::string& name, Canvas picture) {
    // Checked first because emplace would silently keep the old picture under a repeated name.
    if (pictures_.count(name)) throw std::runtime_error("atlas: duplicate name " + name);
    pictures_.emplace(name, std::move(picture));
}

// Lays pictures left to right on shelves, each as high as its tallest picture. The result follows
// the order of sizes, not of placement, and a sheetWidth of zero or less lets the code choose the
// width.
std::vector<PackedRect> AtlasPacker::place(const std::vector<std::pair<int, int>>& sizes,
                                           const std::vector<std::string>& keys, int padding, int maxSize,
                                           int sheetWidth, int& outWidth, int& outHeight) {
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so pictures on a shelf differ little in height. The key settles equal sizes,
    // as std::sort promises no order for ties and the layout would otherwise not be fixed.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        if (sizes[a].first != sizes[b].first) return sizes[a].first > sizes[b].first;
        return keys[a] < keys[b];
    });
    int widest = 0;
    double area = 0;
    for (auto [w, h] : sizes) {
        widest = std::max(widest, w + 2 * padding);
        area += double(w + padding) * (h + padding);
    }
    int W = sheetWidth;
    if (W <= 0) {  // a power of two near a square sheet, never narrower than the widest picture
        // Ten 100x100 pictures with padding 2 give an area of 104040, or about 119646 with the 15%
        // spare; 256 squared is too small, so W becomes 512.
        W = 64;
        while (W < widest || double(W) * W < area * 1.15) W *= 2;
        if (W > maxSize) W = maxSize;
    }
    if (widest > W) throw std::runtime_error("atlas: picture wider than the sheet");
    std::vector<PackedRect> out(sizes.size());
    int x = padding, y = padding, shelf = 0;
    for (size_t i : order) {
        auto [w, h] = sizes[i];
        // The first picture never wraps here, since widest already counts padding on both sides
        // and fits in W.
        if (x + w + padding > W) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        out[i] = {x, y, w, h};
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    outWidth = W;
    // The last shelf is never closed in the loop, so its height is added here.
    outHeight = y + shelf + padding;
    if (outHeight > maxSize) throw std::runtime_error("atlas: pictures do not fit in " + std::to_string(maxSize));
    return out;
}

AtlasPacker::Result AtlasPacker::pack(const std::string& imagePath) const {
    std::vector<std::pair<int, int>> sizes;
    std::vector<std::string> keys;
    for (const auto& [name, pic] : pictures_) {
        sizes.emplace_back(pic.width(), pic.height());
        keys.push_back(name);
    }
    Result r;
    auto rects = place(sizes, keys, padding_, maxSize_, 0, r.width, r.height);
    Canvas sheet(r.width, r.height);
    // SOURCE copies colour and alpha as they are instead of blending them onto the sheet.
    cairo_set_operator(sheet.cr(), CAIRO_OPERATOR_SOURCE);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TextureAtlas imagePath=\"" << xmlEscape(imagePath) << "\">\n";
    size_t i = 0;
    // Walks pictures_ in the same order as the loop that filled sizes, which is what ties rects[i]
    // to its name.
    for (const auto& [name, pic] : pictures_) {
        const PackedRect& p = rects[i++];
        cairo_set_source_surface(sheet.cr(), pic.surface(), p.x, p.y);
        cairo_rectangle(sheet.cr(), p.x, p.y, p.width, p.height);
        cairo_fill(sheet.cr());
        r.rects[name] = p;
        xml << "  <SubTexture name=\"" << xmlEscape(name) << "\" x=\"" << p.x << "\" y=\"" << p.y << "\" width=\""
            << p.width << "\" height=\"" << p.height << "\"/>\n";
    }
    xml << "</TextureAtlas>\n";
    r.png = sheet.png();
    r.xml = xml.str();
    return r;
}

AtlasPacker::Result AtlasPacker::write(const Context& ctx, const std::string& base, bool exact) const {
    // The XML names the image without its folder, as both are written side by side.
    const std::string file = std::filesystem::path(base + ".png").filename().string();
    Result r = pack(file);
    ctx.write(base + ".png", r.png, exact);
    ctx.write(base + ".xml", r.xml);
    return r;
}

}  // namespace bake
