/*
 * Cuts a clip into half-overlapping windowed frames, takes each frame's power spectrum with a
 * small FFT and adds it up in logarithmic bands, then averages the frames into six time slices.
 * The resulting slice-by-band grid is turned into log energy, floored and centred on zero. The
 * distance function compares two such grids cell by cell, so both must come from the same
 * constants.
 */
#include "audio/SoundPrint.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace bake::audio {
namespace {

constexpr int kFrame = 1024, kHop = 512, kBands = 24, kSlices = 6;
constexpr double kLowHz = 80, kHighHz = 10000;

// In-place radix-2 transform; the length must be a power of two, which kFrame is.
void fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / double(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

std::vector<double> soundPrint(const std::vector<float>& samples, int rate) {
    std::vector<std::vector<double>> frames;
    // The max gives a clip shorter than one frame a single zero-padded frame. Otherwise only full
    // frames count: 1500 samples give one frame, as a second would need 1536.
    for (size_t start = 0; start + kFrame <= std::max(samples.size(), size_t(kFrame)); start += kHop) {
        std::vector<std::complex<double>> a(kFrame);
        for (int i = 0; i < kFrame; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (kFrame - 1));
            a[size_t(i)] = start + size_t(i) < samples.size() ? samples[start + size_t(i)] * hann : 0.0;
        }
        fft(a);
        std::vector<double> bands(kBands, 1e-9);
        for (int bin = 1; bin < kFrame / 2; ++bin) {
            const double hz = double(bin) * rate / kFrame;
            if (hz < kLowHz || hz >= kHighHz) continue;
            // At exactly kHighHz this would give 24, one past the last band, hence the strict
            // upper bound above. 894 Hz, the geometric middle, lands in band 12.
            const int band = int(kBands * std::log(hz / kLowHz) / std::log(kHighHz / kLowHz));
            bands[size_t(band)] += std::norm(a[size_t(bin)]);
        }
        frames.push_back(std::move(bands));
        if (samples.size() < kFrame) break;
    }
    std::vector<double> print(kSlices * kBands, 0.0);
    for (int s = 0; s < kSlices; ++s) {
        const size_t from = frames.size() * size_t(s) / kSlices;
        // With fewer than six frames, slices share them: a single frame fills all six.
        const size_t to = std::max(from + 1, frames.size() * size_t(s + 1) / kSlices);
        for (size_t f = from; f < to && f < frames.size(); ++f)
            for (int b = 0; b < kBands; ++b) print[size_t(s * kBands + b)] += frames[f][size_t(b)] / double(to - from);
    }
    // Energy in decades, floored 3 decades under the loudest cell: what the ear cannot hear under
    // the loud part must not make two noises differ.
    double top = -1e9;
    for (auto& v : print) top = std::max(top, v = std::log10(v));
    double mean = 0;
    for (auto& v : print) mean += (v = std::max(v, top - 3)) / double(print.size());
    for (auto& v : print) v -= mean;
    return print;
}

double soundDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return n ? 10 * std::sqrt(sum / double(n)) : 0;
}

}  // namespace bake::audio
