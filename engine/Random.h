// One seeded source of randomness for the whole app (--seed N). Uses its own generator
// (splitmix64) rather than std distributions so that a seed gives the same draws everywhere.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : state_(seed) {}

    // Uniform in [0, 1), as the game's random() is used.
    double random() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform whole number in [0, n).
    int below(int n) { return n <= 0 ? 0 : int(random() * n); }

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    uint64_t state_;
};

}  // namespace engine
