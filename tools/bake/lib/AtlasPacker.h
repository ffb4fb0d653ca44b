// Packs named pictures into one atlas picture plus its Starling-style XML descriptor:
//   <TextureAtlas imagePath="NAME.png"><SubTexture name x y width height/>...</TextureAtlas>
// Placement is deterministic (sorted by height, width, then name; shelf packing), with `padding`
// transparent pixels around every picture so that filtering never bleeds between neighbours.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Bake.h"
#include "lib/Canvas.h"

namespace bake {

struct PackedRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class AtlasPacker {
public:
    explicit AtlasPacker(int padding = 2, int maxSize = 4096) : padding_(padding), maxSize_(maxSize) {}

    // Adds a picture under a name; a repeated name throws (two pictures cannot share one name).
    void add(const std::string& name, Canvas picture);
    bool has(const std::string& name) const { return pictures_.count(name) != 0; }
    size_t size() const { return pictures_.size(); }

    struct Result {
        std::string png;                          // the atlas picture
        std::string xml;                          // the descriptor
        std::map<std::string, PackedRect> rects;  // where each picture went
        int width = 0, height = 0;
    };
    // imagePath is the file name written into the descriptor (e.g. "General.png").
    Result pack(const std::string& imagePath) const;
    // Packs and writes base + ".png" and base + ".xml" below the asset tree (base relative to
    // GeneralAssets/, e.g. "readLetters/atlas"); the descriptor names the picture's file name.
    Result write(const Context& ctx, const std::string& base, bool exact = false) const;

    // The placement alone: rectangles of the given sizes in a sheet `sheetWidth` wide (0: chosen
    // from the total area). Returns the rects in input order; sheet height through `outHeight`.
    static std::vector<PackedRect> place(const std::vector<std::pair<int, int>>& sizes, const std::vector<std::string>& keys,
                                         int padding, int maxSize, int sheetWidth, int& outWidth, int& outHeight);

private:
    int padding_, maxSize_;
    std::map<std::string, Canvas> pictures_;
};

// Escapes &, <, >, " for XML attribute values.
std::string xmlEscape(const std::string& s);

}  // namespace bake
