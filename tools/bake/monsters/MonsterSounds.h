// The monsters' noises: rendered, fingerprinted and checked apart, then encoded.
#pragma once
#include <string>
#include <vector>

namespace bake::monsters {

// Below this distance two noises are refused as too alike (see audio/SoundPrint.h).
constexpr double kMinDistance = 3.0;

struct Noise {
    std::string name;
    std::vector<double> print;
    std::string mp3;
};

// Throws when two noises are closer than kMinDistance.
std::vector<Noise> bakeNoises(const std::string& tsv);

}  // namespace bake::monsters
