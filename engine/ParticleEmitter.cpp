/*
 * Simulates a stream of short-lived particles leaving one source point and draws them as a single
 * mesh. The settings come from JSON text and are clamped on the way in. Clock readings become time
 * steps; each step ages and moves the living particles, drops the expired ones and then adds those
 * that are due. Size and colour are not stored but worked out from age, so bounds and drawing
 * agree. Randomness comes from a seeded generator, so the order of draws matters for repeatable
 * results.
 */
#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Value.h"

namespace engine {

namespace {

std::optional<Color> parseColour(const std::string& s) {
    // Accepts #RRGGBB, or #RRGGBBAA with opacity last; "#ff8000" gives 255, 128, 0 and full
    // opacity. Checking every digit first matters because std::stoul throws on text that is not a
    // number.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return std::nullopt;
    auto byte = [&](size_t at) { return uint8_t(std::stoul(s.substr(at, 2), nullptr, 16)); };
    return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : uint8_t(255)};
}

// b - a is computed as int, so fading downwards works: from 200 to 100 at t = 0.25 gives 175. t
// must lie in 0 to 1 for the result to fit a byte.
uint8_t mix(uint8_t a, uint8_t b, double t) { return uint8_t(std::lround(a + (b - a) * t)); }

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromJson(const std::string& text) {
    const auto doc = Value::fromJson(text);
    if (!doc || !doc->isMap()) return std::nullopt;
    ParticleConfig c;
    const auto& m = doc->asMap();
    // A missing key keeps the default, and a number out of range is pulled to the nearest limit
    // instead of failing the whole config.
    auto num = [&](const char* key, double& out, double lo, double hi) {
        if (auto it = m.find(key); it != m.end()) out = std::clamp(it->second.asReal(out), lo, hi);
    };
    if (auto it = m.find("texture"); it != m.end()) c.texture = it->second.asString();
    num("rate", c.rate, 0, 1000);
    double most = c.maxParticles;
    num("maxParticles", most, 0, 2000);
    // num() writes doubles, so the count passes through one and its fraction is cut off: 12.7
    // becomes 12.
    c.maxParticles = int(most);
    num("life", c.life, 0.01, 60);
    num("lifeVariance", c.lifeVariance, 0, 60);
    num("speed", c.speed, -1e4, 1e4);
    num("speedVariance", c.speedVariance, 0, 1e4);
    num("angle", c.angle, -360, 360);
    num("spread", c.spread, 0, 360);
    num("startSize", c.startSize, 0, 1e3);
    num("endSize", c.endSize, 0, 1e3);
    for (auto [key, out] : {std::pair{"startColor", &c.startColor}, std::pair{"endColor", &c.endColor}}) {
        if (auto it = m.find(key); it != m.end()) {
            auto colour = parseColour(it->second.asString());
            // A malformed colour, unlike an out-of-range number, rejects the whole config.
            if (!colour) return std::nullopt;
            *out = *colour;
        }
    }
    return c;
}

ParticleEmitter::ParticleEmitter(ParticleConfig config, TextureRegion texture, uint64_t seed)
    : config_(std::move(config)), texture_(std::move(texture)), random_(seed) {
    particles_.reserve(size_t(config_.maxParticles));
    // Node::hitTest() returns at once for an untouchable node, so touches pass through to whatever
    // lies below.
    touchable = false;
}

void ParticleEmitter::advanceTo(double now) {
    // While last_ is negative there is no earlier reading, so the call only records the time. A
    // clock that goes back also moves no particle.
    if (last_ >= 0 && now > last_) advance(now - last_);
    last_ = now;
}

void ParticleEmitter::spawn() {
    Particle p;
    p.pos = source;
    // The variance may exceed the life itself, so the floor keeps life positive for the divisions
    // by it.
    p.life = std::max(0.01, config_.life + config_.lifeVariance * (2 * random_.random() - 1));
    const double speed = (config_.speed + config_.speedVariance * (2 * random_.random() - 1)) * unit;
    // spread is the full width of the cone: angle 90 with spread 40 covers 70 to 110.
    const double a = (config_.angle + config_.spread * (random_.random() - 0.5)) * std::numbers::pi / 180;
    p.vel = {float(speed * std::cos(a)), float(speed * std::sin(a))};
    particles_.push_back(p);
}

void ParticleEmitter::advance(double seconds) {
    if (seconds <= 0) return;
    for (auto& p : particles_) {
        p.age += seconds;
        p.pos.x += p.vel.x * float(seconds);
        p.pos.y += p.vel.y * float(seconds);
    }
    // Expired particles go before new ones are added, so their places under maxParticles are free
    // in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting) {
        owed_ = 0;
        return;
    }
    // Fractions carry over between steps: at rate 30 and steps of 1/60 s, each adds 0.5, so one
    // particle appears every second step.
    owed_ += config_.rate * seconds;
    while (owed_ >= 1) {
        owed_ -= 1;
        // The debt is paid even when the emitter is full, so no burst follows once room appears.
        if (int(particles_.size()) < config_.maxParticles) spawn();
    }
}

void ParticleEmitter::clear() {
    particles_.clear();
    owed_ = 0;
}

float ParticleEmitter::sizeAt(const Particle& p) const {
    const double t = std::clamp(p.age / p.life, 0.0, 1.0);
    return float((config_.startSize + (config_.endSize - config_.startSize) * t) * unit);
}

Color ParticleEmitter::colourAt(const Particle& p) const {
    const double t = std::clamp(p.age / p.life, 0.0, 1.0);
    const Color &a = config_.startColor, &b = config_.endColor;
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

Rect ParticleEmitter::contentRect() const {
    // With no particles the bounds shrink to a point at the source.
    if (particles_.empty()) return {source.x, source.y, 0, 0};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& p : particles_) {
        const float h = sizeAt(p) / 2;
        x0 = std::min(x0, p.pos.x - h);
        y0 = std::min(y0, p.pos.y - h);
        x1 = std::max(x1, p.pos.x + h);
        y1 = std::max(y1, p.pos.y + h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ParticleEmitter::draw(RenderContext& ctx, const Matrix& toStage, float alpha) const {
    if (!particles_.empty() && texture_) {
        const Texture& t = *texture_.texture;
        const Rect& r = texture_.region;
        // Turns the region's pixels into fractions of the texture: x = 64 in a texture 256 wide is
        // 0.25.
        const float u0 = r.x / float(t.width()), v0 = r.y / float(t.height());
        const float u1 = (r.x + r.w) / float(t.width()), v1 = (r.y + r.h) / float(t.height());
        verts_.clear();
        indices_.clear();
        for (const auto& p : particles_) {
            const float h = sizeAt(p) / 2;
            const Color c = colourAt(p);
            // Each particle adds four corners, so its indices start from the count so far: the
            // second uses 4, 5, 6 and 4, 6, 7.
            const int at = int(verts_.size());
            verts_.push_back({{p.pos.x - h, p.pos.y - h}, c, {u0, v0}});
            verts_.push_back({{p.pos.x + h, p.pos.y - h}, c, {u1, v0}});
            verts_.push_back({{p.pos.x + h, p.pos.y + h}, c, {u1, v1}});
            verts_.push_back({{p.pos.x - h, p.pos.y + h}, c, {u0, v1}});
            for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(at + k);
        }
        ctx.mesh(texture_.texture.get(), verts_, indices_, toStage, alpha, true);
    }
    Node::draw(ctx, toStage, alpha);
}

}  // namespace engine
