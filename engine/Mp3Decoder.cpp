// libmpg123 wrappers: whole-clip decoding from memory and a frame scan for a file's length.
#include "engine/Mp3Decoder.h"

#include <mpg123.h>

#include <memory>

namespace engine {
namespace {

// mpg123_init is needed once by libmpg123 before 1.27 and harmless afterwards.
mpg123_handle* newHandle() {
    // Initialised once, on the first call; a failure is remembered and makes later calls return
    // null too.
    static const bool ready = mpg123_init() == MPG123_OK;
    if (!ready) return nullptr;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) return nullptr;
    // Gapless mode trims the encoder's delay and padding where the file records them.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    // One output format, so a clip never changes format half way.
    mpg123_format_none(h);
    // Each rate is allowed as it stands, without resampling, but samples are always signed 16-bit,
    // which decodeMp3 relies on when it casts its buffer.
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    return h;
}

struct Closer {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};
using Handle = std::unique_ptr<mpg123_handle, Closer>;

}  // namespace

std::optional<Mp3Pcm> decodeMp3(const std::string& bytes) {
    Handle h(newHandle());
    if (!h || mpg123_open_feed(h.get()) != MPG123_OK) return std::nullopt;
    Mp3Pcm pcm;
    unsigned char buf[16384];
    size_t got = 0;
    // The whole clip is fed here; later calls pass no input and only drain decoded output.
    int rc = mpg123_decode(h.get(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), buf,
                           sizeof buf, &got);
    for (;;) {
        // Reported when the format becomes known, which fills in the rate and channel count.
        if (rc == MPG123_NEW_FORMAT) {
            int enc = 0;
            mpg123_getformat(h.get(), &pcm.rate, &pcm.channels, &enc);
        } else if (rc != MPG123_OK && rc != MPG123_NEED_MORE) {
            // Samples decoded before an error are kept.
            break;
        }
        auto* s = reinterpret_cast<const int16_t*>(buf);
        // got counts bytes: 4608 bytes are 2304 values, or 1152 per channel in stereo.
        pcm.samples.insert(pcm.samples.end(), s, s + got / sizeof(int16_t));
        // Needing more input ends the loop only once no output is left.
        if (rc == MPG123_NEED_MORE && got == 0) break;
        rc = mpg123_decode(h.get(), nullptr, 0, buf, sizeof buf, &got);
    }
    // No format was ever found, as with empty input.
    if (pcm.rate == 0 || pcm.channels == 0) return std::nullopt;
    return pcm;
}

double mp3Seconds(const std::string& file) {
    Handle h(newHandle());
    if (!h || mpg123_open(h.get(), file.c_str()) != MPG123_OK) return -1;
    long rate = 0;
    int channels = 0, enc = 0;
    if (mpg123_getformat(h.get(), &rate, &channels, &enc) != MPG123_OK || rate <= 0) return -1;
    // Scanning the frames makes the length exact instead of an estimate.
    if (mpg123_scan(h.get()) != MPG123_OK) return -1;
    const off_t samples = mpg123_length(h.get());
    if (samples <= 0) return -1;
    // The length counts samples per channel, so 441000 at 44100 Hz is 10 seconds whether mono or
    // stereo.
    return double(samples) / double(rate);
}

}  // namespace engine
