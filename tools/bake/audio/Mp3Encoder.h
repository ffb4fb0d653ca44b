// Mono PCM to MP3 with LAME: constant bit rate, a LAME info tag for gapless decoding, no ID3 tag,
// so the same samples always give the same bytes.
#pragma once
#include <string>
#include <vector>

namespace bake::audio {

// samples are mono floats in [-1, 1] at `rate` Hz; kbps is the constant bit rate.
std::string encodeMp3(const std::vector<float>& samples, int rate, int kbps);

}  // namespace bake::audio
