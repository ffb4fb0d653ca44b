// A particle effect: an emitter node that sends out small pictures from a point at a rate, each
// flying off at a speed in a cone, growing or shrinking and changing colour over its life, then
// vanishing. Its settings come from a small JSON description shipped in the asset tree:
//   {"texture": "smoke", "rate": 60, "maxParticles": 80,
//    "life": 0.5, "lifeVariance": 0.15,            seconds
//    "speed": 1.5, "speedVariance": 0.5,           units a second
//    "angle": 270, "spread": 40,                   degrees; 0 is +x, 90 is +y (down the stage)
//    "startSize": 0.8, "endSize": 2.0,             units
//    "startColor": "#ffffffb0", "endColor": "#c8c8c860"}
// A unit is a length the owner chooses (the emitter's `unit`, for example the ball's width), so
// one description serves every stage size. The texture is named, not loaded: the owner hands in
// the region.
//
// The particles live in the emitter's own space and are ordinary node state: moving, adding or
// dropping one changes what draw() emits, and the renderer's redraw tracking finds the changed
// area from that (the emitter's item covers the box round its particles). All particles are
// drawn as one textured mesh, a single batch. advanceTo() follows the shared clock; nothing runs
// by itself, and nothing is allocated per frame once the emitter has reached its most particles.
// Main thread only.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RenderContext.h"
#include "engine/Texture.h"

namespace engine {

struct ParticleConfig {
    std::string texture;
    double rate = 30;  // particles a second while emitting
    int maxParticles = 60;
    double life = 0.6, lifeVariance = 0;
    double speed = 1, speedVariance = 0;
    double angle = 270, spread = 30;  // degrees
    double startSize = 1, endSize = 1;
    Color startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};

    // Missing fields keep their defaults; values out of range are brought into it. nullopt for
    // text that is not a JSON object, or a colour that is not "#rrggbb" or "#rrggbbaa".
    static std::optional<ParticleConfig> fromJson(const std::string& text);
};

class ParticleEmitter : public Node {
public:
    ParticleEmitter(ParticleConfig config, TextureRegion texture, uint64_t seed = 1);

    const ParticleConfig& config() const { return config_; }
    float unit = 1;       // length of one unit of the description, in local pixels
    Point source;         // where particles are born, in local space
    bool emitting = true; // false: no new particles; those alive live out their life

    // Moves the effect on to clock time `now` (seconds). The first call only sets the start.
    void advanceTo(double now);
    void advance(double seconds);
    void clear();  // drops every particle alive
    int count() const { return int(particles_.size()); }

    const char* kind() const override { return "particles"; }
    std::string textureName() const override { return texture_.name; }
    void draw(RenderContext& ctx, const Matrix& toStage, float alpha) const override;

    struct Particle {
        Point pos, vel;  // local pixels, pixels a second
        double age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    // Size (local pixels) and colour of a particle at this point of its life.
    float sizeAt(const Particle& p) const;
    Color colourAt(const Particle& p) const;

protected:
    Rect contentRect() const override;

private:
    void spawn();
    ParticleConfig config_;
    TextureRegion texture_;
    Random random_;
    std::vector<Particle> particles_;
    double owed_ = 0;  // particles due but not yet born (fractions carry over)
    double last_ = -1;
    mutable std::vector<Vertex> verts_;
    mutable std::vector<int> indices_;
};

}  // namespace engine
