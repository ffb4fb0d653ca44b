// A free-hand drawing layer: thick lines drawn with a pen that moves and draws as on a vector
// drawing surface. Consecutive lines of one pen form a stroke with round joins and round ends and
// an anti-aliased rim; each stroke is kept as indexed meshes in the layer's local space, grown as
// lines arrive, so a drawing of many lines is a few entries of one batch, not a node per segment.
// A stroke's mesh is cut every kChunkPoints points, so while a finger draws only the newest piece
// changes and a renderer that redraws what changed redraws only around the finger. The rim is
// kRim local units wide, which is one pixel on a layer drawn unscaled.
// Finished strokes can be folded into the layer's picture: tiles of kTile local units whose
// pixels are the strokes drawn so far, so a drawing of many strokes costs a frame what a few
// tiles cost, not what every stroke's mesh costs. Folding is for a layer drawn unscaled; clear()
// empties the picture too. Main thread only.
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/RenderContext.h"

namespace engine {

class TextureFactory;

class StrokeLayer : public Node {
public:
    static constexpr float kRim = 1.0f;
    static constexpr int kChunkPoints = 8;

    // The pen for the lines that follow: its thickness (the line's full width) and colour.
    void lineStyle(float thickness, Color color);
    // Lifts the pen and puts it down at p; the next line starts here. Putting it down where the
    // last line ended keeps the stroke going, so its join stays round.
    void moveTo(Point p);
    // A line from the pen to p; the pen is then at p.
    void lineTo(Point p);
    // Every line gone; the pen stays where it is, with its style.
    void clear();
    // Every stroke drawn so far goes into the layer's picture and its mesh is let go (the strokes
    // keep their points); the pen stays, but the next line starts a new stroke.
    void fold(TextureFactory& textures);
    static constexpr int kTile = 256;
    int tiles() const { return int(tiles_.size()); }

    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    struct Stroke {
        float thickness;
        Color color;
        std::vector<Point> points;  // the polyline, two points at least
        std::vector<Mesh> meshes;   // one per kChunkPoints points
        Mesh end;                   // the round end at the last point, remade as the stroke grows
        bool folded = false;        // drawn by the layer's picture; meshes let go
    };
    // A join turning less than this (radians) needs no disc: the bands' own ends leave a notch
    // under a pixel wide on the outside of the turn.
    static constexpr float kJoinTurn = 0.15f;
    const std::vector<Stroke>& strokes() const { return strokes_; }
    Point pen() const { return pen_; }

    const char* kind() const override { return "strokes"; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

protected:
    Rect contentRect() const override { return bounds_; }

private:
    void addDisc(Mesh& m, const Stroke& s, Point c);
    static void addSegment(Mesh& m, const Stroke& s, Point a, Point b);
    void grow(Point p, float half);

    // A tile of the folded picture: its pixels (straight alpha) and the texture made of them.
    struct Tile {
        std::vector<unsigned char> rgba;
        std::shared_ptr<Texture> texture;
    };
    std::map<std::pair<int, int>, Tile> tiles_;  // by column and row

    std::vector<Stroke> strokes_;
    float thickness_ = 1;
    Color color_{0, 0, 0, 255};
    Point pen_;
    bool open_ = false;  // the last stroke ends at the pen and has the pen's style
    Rect bounds_;
    bool any_ = false;
};

}  // namespace engine
