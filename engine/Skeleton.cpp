/*
 * Reads skeletal figures from a PNG's "skEl" chunk and plays their key-frame animations on a tree
 * of nodes. Parsing checks part order and sorts keys, and the figure's constructor and pose() rely
 * on both. The constructor builds one joint node per part; play() and advance() then move a clock,
 * and pose() turns it into joint positions. play() has to succeed before advance() has any effect.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Nodes.h"
#include "engine/Value.h"

namespace engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Needs four readable bytes from at. The casts to unsigned char stop bytes of 0x80 and above from
// sign-extending into the higher bits.
uint32_t be32(const std::string& s, size_t at) {
    return uint32_t((unsigned char)s[at]) << 24 | uint32_t((unsigned char)s[at + 1]) << 16 |
           uint32_t((unsigned char)s[at + 2]) << 8 | uint32_t((unsigned char)s[at + 3]);
}

// The text of the "skEl" chunk, or nullopt if the PNG's chunk list is damaged or has none.
std::optional<std::string> skeletonChunk(const std::string& png) {
    if (png.size() < 8 || !std::equal(kPngSignature, kPngSignature + 8, png.begin(),
                                      [](unsigned char a, char b) { return a == (unsigned char)b; }))
        return std::nullopt;
    size_t at = 8;
    // 12 bytes is the smallest chunk: length, type and CRC around no data.
    while (at + 12 <= png.size()) {
        const uint32_t length = be32(png, at);
        // The loop condition keeps this subtraction from wrapping. With at 33 in a 100-byte file,
        // the longest length accepted is 55.
        if (length > png.size() - at - 12) return std::nullopt;
        const std::string type = png.substr(at + 4, 4);
        if (type == "skEl") return png.substr(at + 8, length);
        if (type == "IEND") break;
        // A 13-byte IHDR at offset 8 moves at to 33, the start of the next chunk.
        at += 12 + length;
    }
    return std::nullopt;
}

SkeletonPose readPose(const Value& v, SkeletonPose p = {}) {
    p.x = float(v["x"].asReal(p.x));
    p.y = float(v["y"].asReal(p.y));
    p.rotation = float(v["rotation"].asReal(p.rotation));
    p.scaleX = float(v["scaleX"].asReal(p.scaleX));
    p.scaleY = float(v["scaleY"].asReal(p.scaleY));
    return p;
}

// Rotation is mixed as a plain number, not by the shorter way round: 350 to 10 at t 0.5 gives 180.
SkeletonPose blend(const SkeletonPose& a, const SkeletonPose& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.rotation, b.rotation), mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY)};
}

// Expects keys in time order and holds the first or last pose outside their range. Keys at 0 and 2
// with x 0 and 8 give x 2 at time 0.5. No keys gives the neutral pose, which leaves the rest pose
// as it is.
SkeletonPose sample(const std::vector<SkeletonKey>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return blend(keys[i - 1].pose, keys[i].pose, span > 0 ? (time - keys[i - 1].time) / span : 1);
        }
    }
    return keys.back().pose;
}

}  // namespace

std::optional<SkeletonData> SkeletonData::parse(const std::string& fileBytes) {
    auto chunk = skeletonChunk(fileBytes);
    if (!chunk) return std::nullopt;
    auto json = Value::fromJson(*chunk);
    if (!json || !json->isMap()) return std::nullopt;
    SkeletonData data;
    // The whole file is kept, "skEl" included; PNG decoders skip ancillary chunks they don't know.
    data.png = fileBytes;
    for (const auto& [name, f] : (*json)["figures"].asMap()) {
        SkeletonFigureData fig;
        fig.width = float(f["width"].asReal());
        fig.height = float(f["height"].asReal());
        for (const auto& p : f["parts"].asList()) {
            SkeletonPart part;
            part.name = p["name"].asString();
            part.parent = p["parent"].asString();
            part.region = {float(p["rx"].asReal()), float(p["ry"].asReal()), float(p["rw"].asReal()),
                           float(p["rh"].asReal())};
            part.pivotX = float(p["pivotX"].asReal());
            part.pivotY = float(p["pivotY"].asReal());
            part.rest = readPose(p);
            // A parent must be listed before its children, because the constructor looks it up
            // among the joints already built. One bad part rejects the whole file.
            const bool parentKnown = part.parent.empty() ||
                std::any_of(fig.parts.begin(), fig.parts.end(), [&](const auto& q) { return q.name == part.parent; });
            if (part.name.empty() || !parentKnown || part.region.w < 0 || part.region.h < 0) return std::nullopt;
            fig.parts.push_back(std::move(part));
        }
        for (const auto& [animName, a] : f["animations"].asMap()) {
            SkeletonAnimation anim;
            // The lower bound keeps the divisor of fmod in advance() above zero.
            anim.duration = std::max(0.001f, float(a["duration"].asReal(1)));
            anim.loop = a["loop"].asBool(true);
            for (const auto& [partName, keys] : a["tracks"].asMap()) {
                auto& track = anim.tracks[partName];
                for (const auto& k : keys.asList()) {
                    SkeletonKey key{float(k["time"].asReal()), readPose(k, {0, 0, 0, 1, 1})};
                    track.push_back(key);
                }
                // Stable, so keys sharing a time stay in file order and can make a jump: with two
                // at time 1, sample() gives the first at 1 and blends from the second just after.
                std::stable_sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
            }
            fig.animations[animName] = std::move(anim);
        }
        data.figures[name] = std::move(fig);
    }
    return data;
}

SkeletonFigure::SkeletonFigure(const SkeletonFigureData& data, std::shared_ptr<Texture> texture) : data_(data) {
    for (const auto& part : data_.parts) {
        Node* parent = part.parent.empty() ? this : parts_.at(part.parent);
        auto joint = std::make_unique<Node>();
        joint->name = part.name;
        auto* image = joint->add<Image>(TextureRegion{texture, part.region, std::nullopt, part.name});
        // Shifting the image back by the pivot puts the pivot on the joint's origin.
        image->x = -part.pivotX;
        image->y = -part.pivotY;
        image->touchable = false;
        // The parent node owns the joint; parts_ only keeps a pointer for pose() and for later
        // children.
        parts_[part.name] = parent->addChild(std::move(joint));
    }
    pose();
}

bool SkeletonFigure::play(const std::string& animation) {
    if (!data_.animations.count(animation)) return false;
    current_ = animation;
    time_ = 0;
    pose();
    return true;
}

// A one-shot animation ends exactly at its duration, where advance() clamps the clock, so this
// then turns false while current_ stays set.
bool SkeletonFigure::moving() const {
    if (current_.empty()) return false;
    const auto& anim = data_.animations.at(current_);
    return anim.loop || time_ < anim.duration;
}

void SkeletonFigure::advance(float seconds) {
    if (current_.empty()) return;
    const auto& anim = data_.animations.at(current_);
    time_ += seconds;
    // The remainder carries over: with duration 2, 1.9 plus 0.3 goes on from about 0.2.
    if (anim.loop) time_ = std::fmod(time_, anim.duration);
    else time_ = std::min(time_, anim.duration);
    pose();
}

// Starts from the rest pose each time, so nothing accumulates between frames. Parts without a
// track return to rest, and tracks naming no part are ignored.
void SkeletonFigure::pose() {
    const SkeletonAnimation* anim = current_.empty() ? nullptr : &data_.animations.at(current_);
    for (const auto& part : data_.parts) {
        SkeletonPose p = part.rest;
        if (anim) {
            auto track = anim->tracks.find(part.name);
            if (track != anim->tracks.end()) {
                SkeletonPose d = sample(track->second, time_);
                // A rest x of 10 with a key x of 3 gives 13; a rest scale of 2 with a key scale of
                // 0.5 gives 1.
                p = {p.x + d.x, p.y + d.y, p.rotation + d.rotation, p.scaleX * d.scaleX, p.scaleY * d.scaleY};
            }
        }
        Node* n = parts_.at(part.name);
        n->x = p.x;
        n->y = p.y;
        n->rotation = degrees(p.rotation);
        n->scaleX = p.scaleX;
        n->scaleY = p.scaleY;
    }
}

}  // namespace engine
