// LAME wrapper: encodes in memory, then writes the info tag over the frame LAME reserved for it
// at the start, which tells decoders the encoder delay and padding (gapless loops).
#include "audio/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace bake::audio {

std::string encodeMp3(const std::vector<float>& samples, int rate, int kbps) {
    // The deleter closes the encoder on every way out, including the throws below.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> gf(lame_init(), lame_close);
    if (!gf) throw std::runtime_error("lame_init failed");
    lame_set_num_channels(gf.get(), 1);
    lame_set_in_samplerate(gf.get(), rate);
    lame_set_out_samplerate(gf.get(), rate);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 1);
    // An automatic ID3 tag could put other bytes at the start, where the info tag is copied at the
    // end.
    lame_set_write_id3tag_automatic(gf.get(), 0);
    if (lame_init_params(gf.get()) < 0) throw std::runtime_error("lame_init_params failed");

    std::vector<short> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping comes before scaling, so a sample of 1.2 becomes 32767 instead of overflowing a
        // short.
        return short(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    // Room for the encoded samples at 1.25 bytes each plus 7200, with 16384 more for the flush:
    // 44100 samples give 78709 bytes.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    if (n < 0) throw std::runtime_error("lame_encode_buffer failed");
    // The flush appends the last frames behind the n bytes already written and may use only what
    // is left of the buffer.
    int m = lame_encode_flush(gf.get(), out.data() + n, int(out.size()) - n);
    if (m < 0) throw std::runtime_error("lame_encode_flush failed");
    std::string bytes(reinterpret_cast<const char*>(out.data()), size_t(n + m));

    unsigned char tag[2880];
    const size_t t = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    if (t == 0 || t > bytes.size()) throw std::runtime_error("no LAME tag frame");
    std::copy(tag, tag + t, bytes.begin());
    return bytes;
}

}  // namespace bake::audio
