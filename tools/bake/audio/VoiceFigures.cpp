// The pitch tracker works on the clip halved to about 11 kHz: speech pitch lies far below that,
// and it keeps the measuring of a few hundred recordings to a second or two.
#include "audio/VoiceFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace bake::audio {

// The distance from the low to the high pitch: 200 to 400 Hz is 12 semitones. It is 0 when no
// pitch was found.
double VoiceFigures::spreadSemitones() const {
    return lowHz > 0 && highHz > 0 ? 12 * std::log2(highHz / lowHz) : 0;
}

// Finds the pitch of each frame by comparing it with itself shifted by every lag up to tauMax; a
// small difference means the lag is a period. The syllable count is not filled in here.
VoiceFigures measureVoice(const std::vector<float>& in, int inRate) {
    VoiceFigures f;
    if (inRate <= 0 || in.empty()) return f;
    f.seconds = double(in.size()) / inRate;
    constexpr float kSilence = 0.004f;
    size_t a = 0, b = in.size();
    while (a < b && std::fabs(in[a]) < kSilence) ++a;
    while (b > a && std::fabs(in[b - 1]) < kSilence) --b;
    // Only the silence at the ends is taken off; pauses between words still count.
    f.spokenSeconds = double(b - a) / inRate;

    std::vector<double> s(in.size() / 2);
    // Averaging each pair also softens the highest frequencies, which would otherwise fold down
    // into the halved rate.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5 * (double(in[2 * i]) + in[2 * i + 1]);
    const double rate = inRate / 2.0;
    // 30 ms windows every 10 ms, with lags for 600 down to 70 Hz. At 22050 Hz in, that is 330 and
    // 110 samples and lags 18 to 157.
    const int win = int(rate * 0.03), hop = int(rate * 0.01);
    const int tauMin = int(rate / 600), tauMax = int(rate / 70);
    if (hop <= 0 || s.size() < size_t(win + tauMax)) return f;
    std::vector<double> energy;
    // Each frame leaves tauMax samples free after it, because the comparison below reads that far
    // past the window.
    for (size_t st = 0; st + win + tauMax < s.size(); st += size_t(hop)) {
        double e = 0;
        for (int i = 0; i < win; ++i) e += s[st + i] * s[st + i];
        energy.push_back(e);
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    std::vector<double> pitches, d(size_t(tauMax) + 2);
    for (size_t k = 0; k < energy.size(); ++k) {
        if (energy[k] < loudest * 1e-3) continue;  // 30 dB under the loudest frame: not speech
        const size_t st = k * size_t(hop);
        double running = 0;
        d[0] = 1;
        // Starts at lag 1 although the search starts at tauMin, since each difference is divided
        // by the mean of all differences up to it. Values near 0 mark a period; pure silence gives
        // 1 and so no pitch.
        for (int t = 1; t <= tauMax; ++t) {
            double x = 0;
            for (int i = 0; i < win; ++i) {
                const double q = s[st + i] - s[st + i + t];
                x += q * q;
            }
            running += x;
            d[t] = running > 0 ? x * t / running : 1;
        }
        int best = -1;
        // Taking the first deep dip rather than the deepest avoids choosing two periods, which
        // would read an octave low.
        for (int t = tauMin; t < tauMax; ++t)
            if (d[t] < 0.35) {  // the first dip deep enough, then down to its bottom
                while (t + 1 < tauMax && d[t + 1] < d[t]) ++t;
                best = t;
                break;
            }
        if (best < 1) continue;
        // A parabola through the dip and its neighbours finds the period between whole lags. With
        // 0.3, 0.1, 0.2 around lag 50 the shift is 0.17, giving 219.8 Hz instead of 220.5 at a
        // rate of 11025.
        const double y0 = d[best - 1], y1 = d[best], y2 = d[best + 1], den = y0 - 2 * y1 + y2;
        pitches.push_back(rate / (best + (den != 0 ? 0.5 * (y0 - y2) / den : 0)));
    }
    f.voicedSeconds = double(pitches.size()) * hop / rate;
    if (!pitches.empty()) {
        std::sort(pitches.begin(), pitches.end());
        f.medianHz = pitches[pitches.size() / 2];
        // The 10th and 90th percentiles, so a few misread frames do not stretch the range.
        f.lowHz = pitches[pitches.size() / 10];
        f.highHz = pitches[pitches.size() * 9 / 10];
    }
    return f;
}

// Counts runs of vowels, so "ai" is one syllable; any other character between two vowels, even a
// stress mark, makes them two.
int countSyllables(const std::string& phonemes) {
    int n = 0;
    bool inVowel = false;
    for (char c : phonemes) {
        const bool v = std::string_view("aeiou@").find(c) != std::string_view::npos;
        if (v && !inVowel) ++n;
        inVowel = v;
    }
    return n;
}

// The keys must match those parseFigures looks up. Its numbers come back rounded to the digits
// printed here.
std::string figuresText(const VoiceFigures& f, const std::string& kind, const std::string& phonemes) {
    auto fixed = [](double v, int digits) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", digits, v);
        return std::string(buf);
    };
    return "kind\t" + kind + "\nphonemes\t" + phonemes + "\nsyllables\t" + std::to_string(f.syllables) +
           "\nseconds\t" + fixed(f.seconds, 3) + "\nspoken\t" + fixed(f.spokenSeconds, 3) + "\nvoiced\t" +
           fixed(f.voicedSeconds, 3) + "\nmedianHz\t" + fixed(f.medianHz, 1) + "\nlowHz\t" + fixed(f.lowHz, 1) +
           "\nhighHz\t" + fixed(f.highHz, 1) + "\n";
}

// Order does not matter and unknown keys are ignored, but a line without a tab, even a blank one,
// throws. A missing number throws too, while a missing kind or phonemes reads as empty.
FiguresRecord parseFigures(const std::string& text) {
    std::map<std::string, std::string> kv;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) throw std::runtime_error("figures: no tab in \"" + line + "\"");
        kv[line.substr(0, tab)] = line.substr(tab + 1);
    }
    auto num = [&](const char* key) {
        const auto it = kv.find(key);
        if (it == kv.end()) throw std::runtime_error(std::string("figures: no ") + key);
        return std::stod(it->second);
    };
    FiguresRecord r;
    r.kind = kv["kind"];
    r.phonemes = kv["phonemes"];
    r.figures.syllables = int(num("syllables"));
    r.figures.seconds = num("seconds");
    r.figures.spokenSeconds = num("spoken");
    r.figures.voicedSeconds = num("voiced");
    r.figures.medianHz = num("medianHz");
    r.figures.lowHz = num("lowHz");
    r.figures.highHz = num("highHz");
    return r;
}

}  // namespace bake::audio
