// MP3 decoding with libmpg123, for the virtual mixer's clip lengths and for checks of baked clips.
// Gapless: the encoder's delay and padding are trimmed, so a length is what a listener hears.
// Pure functions, any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Mp3Pcm {
    long rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
    double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
};

// Decodes a whole MP3 held in memory; nullopt when the bytes hold no decodable MP3 frame.
std::optional<Mp3Pcm> decodeMp3(const std::string& bytes);
// Length of an MP3 file in seconds without decoding it (frame scan); negative when unreadable.
double mp3Seconds(const std::string& file);

}  // namespace engine
