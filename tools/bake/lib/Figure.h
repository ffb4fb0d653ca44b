// Skeletal figures from a description in content/figures/*.json: each part is drawn from a few
// shapes (or an emoji) on its own little canvas, the parts are packed into one picture, and the
// skeleton (parts hung on parents with pivots and rest poses, and the named animations) rides in
// the PNG's "skEl" chunk, the form the game's runtime reads.
//
// Description:
//   {"output": "trumpet.png", "figure": "trumpet", "width": 200, "height": 200,
//    "parts": [{"name": "body", "parent": "", "size": [w, h], "pivot": [px, py],
//               "x": 0, "y": 0, "rotation": 0,
//               "shapes": [{"type": "ellipse", "c": [x, y], "r": [rx, ry], "fill": "#ffcc00",
//                           "fill2": "#cc9900", "stroke": "#885500", "width": 3}, ...]}],
//    "animations": {"play": {"duration": 1.2, "loop": false,
//                            "tracks": {"bell": [{"time": 0, "scaleX": 1}, ...]}}}}
// Shapes: ellipse (c, r), circle (c, r), roundRect (rect [x, y, w, h], r), poly (points, closed
// unless "open": true), line (from, to), emoji (text or codepoints, rect). "fill2" grades the
// fill from top to bottom. A part's x, y are its pivot's place in its parent (the figure's centre
// for a root part); rotations are in degrees.
#pragma once
#include <string>

namespace bake {

// The packed figure file for a description (the description's JSON text). Throws on a bad one.
std::string bakeFigure(const std::string& descriptionJson);
// Adds an ancillary chunk to PNG bytes, right after IHDR.
std::string addPngChunk(const std::string& png, const std::string& type, const std::string& data);

}  // namespace bake
