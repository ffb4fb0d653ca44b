// Instruments are plain formulas of time since the note began, so rendering is exact and the
// same on every run; the only noise comes from a generator seeded by the clip's name.
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "lib/Tsv.h"

namespace bake::audio {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Note {
    std::vector<std::pair<double, double>> pitches;  // start and end frequency (equal unless gliding)
    double beats = 0;
};

// Reads whitespace-separated tokens, each split at its last colon into pitches and beats. A rest
// keeps an empty pitch list, so it takes up time but renders nothing.
std::vector<Note> parseNotes(const std::string& line) {
    std::vector<Note> out;
    std::istringstream in(line);
    std::string tok;
    while (in >> tok) {
        const auto colon = tok.rfind(':');
        if (colon == std::string::npos) throw std::runtime_error("note without beats: " + tok);
        Note n;
        n.beats = std::stod(tok.substr(colon + 1));
        const std::string head = tok.substr(0, colon);
        if (head != "r" && head != "x") {
            std::istringstream parts(head);
            std::string p;
            while (std::getline(parts, p, '+')) {
                const auto gt = p.find('>');
                const double a = noteFrequency(p.substr(0, gt));
                // Without a glide both ends are equal, so the frequency ratio in renderNote is 1
                // and the pitch holds.
                const double b = gt == std::string::npos ? a : noteFrequency(p.substr(gt + 1));
                n.pitches.emplace_back(a, b);
            }
        } else if (head == "x") {
            n.pitches.emplace_back(0, 0);  // an unpitched hit (drums)
        }
        out.push_back(n);
    }
    return out;
}

// Per-instrument shape: how long a note rings past its written length, and its level.
struct Voice {
    // Seconds added after the written length; render also uses the longest one to size a
    // one-shot's buffer.
    double tail;
    double level;
};

// Throws on an unknown name. render looks up every track before it allocates, so a misspelt
// instrument fails even on a track of rests.
Voice voiceOf(const std::string& instrument) {
    static const std::map<std::string, Voice> voices{
        {"bell", {0.9, 0.30}}, {"glass", {0.35, 0.22}}, {"pluck", {0.35, 0.30}}, {"lead", {0.06, 0.18}},
        {"chip", {0.25, 0.22}}, {"bass", {0.05, 0.30}}, {"pad", {0.30, 0.10}},   {"kick", {0.15, 0.45}},
        {"hat", {0.05, 0.10}},  {"whoosh", {0.10, 0.07}},
    };
    auto it = voices.find(instrument);
    if (it == voices.end()) throw std::runtime_error("unknown instrument " + instrument);
    return it->second;
}

class Noise {
public:
    // The lowest bit is forced on because an xorshift state of zero would stay zero for good.
    explicit Noise(uint64_t seed) : s_(seed | 1) {}
    double next() {  // uniform in [-1, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        // The top 53 bits divided by 2^52 give [0, 2), then shifted down by one.
        return double(s_ >> 11) / 4503599627370496.0 - 1.0;
    }

private:
    uint64_t s_;
};

// Attack-release envelope: a short rise, full level for the written length, then the tail.
double gate(double t, double dur, double attack, double release) {
    if (t < 0) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // Past dur the level falls in a straight line and reaches zero after release seconds; the max
    // keeps it from going negative.
    if (t > dur) a *= std::max(0.0, 1.0 - (t - dur) / release);
    return a;
}

// Renders one note of one instrument into buf at sample offset start; wraps when loop.
void renderNote(std::vector<double>& buf, size_t start, const std::string& inst, double f0, double f1, double dur,
                int rate, bool loop, Noise& noise) {
    const Voice v = voiceOf(inst);
    const double total = dur + v.tail;
    const size_t n = size_t(total * rate);
    double phase = 0, low = 0, prev = 0;
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / rate;
        const double glide = dur > 0 ? std::min(1.0, t / dur) : 1.0;
        // The glide is even in semitones, not in hertz: C4>C6 passes C5 halfway. It arrives at the
        // end of the written length and holds through the tail. The small floor avoids 0/0 for an
        // unpitched hit.
        const double f = f0 * std::pow(f1 / std::max(f0, 1e-9), glide);
        // Phase is accumulated step by step instead of computed as frequency times time, so a
        // changing pitch causes no jump in the wave.
        phase += kTwoPi * f / rate;
        double s = 0;
        if (inst == "bell" || inst == "glass") {
            const double tau = inst == "bell" ? 0.32 : 0.09;
            // A written length of 0 makes gate a straight fall over one second on top of the
            // exponential decay. The note's beats therefore only move the end of rendering, where
            // the last factor fades the final 20 ms to avoid a click.
            const double env = gate(t, 0, 0.003, 1) * std::exp(-t / tau) * std::min(1.0, (total - t) / 0.02);
            s = env * (std::sin(phase) + 0.45 * std::sin(2 * phase) * std::exp(-t / tau) +
                       0.2 * std::sin(3.01 * phase) + 0.08 * std::sin(4.2 * phase) * std::exp(-t / (tau / 2)));
        } else if (inst == "pluck") {
            const double env = gate(t, 0, 0.004, 1) * std::exp(-t / 0.16) * std::min(1.0, (total - t) / 0.02);
            s = env * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
        } else if (inst == "lead" || inst == "chip") {
            // A square softened to its first odd harmonics.
            const double sq = std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5 +
                              std::sin(7 * phase) / 7;
            const double env = inst == "lead" ? gate(t, dur, 0.012, v.tail) * (0.75 + 0.25 * std::exp(-t / 0.1))
                                              : gate(t, 0, 0.002, 1) * std::exp(-t / 0.12) *
                                                    std::min(1.0, (total - t) / 0.02);
            s = env * sq;
        } else if (inst == "bass") {
            const double tri = 2 / std::numbers::pi * std::asin(std::sin(phase));
            // The release starts at 90% of the written length, so repeated bass notes stay apart:
            // a 1 s note is silent from 0.95 s.
            s = gate(t, dur * 0.9, 0.006, v.tail) * (tri + 0.3 * std::sin(phase));
        } else if (inst == "pad") {
            // The second voice is 0.4% sharp, so the two beat slowly against each other: about
            // once a second at 250 Hz.
            const double p2 = phase * 1.004;
            s = gate(t, dur, std::min(0.15, dur / 3), v.tail) *
                (std::sin(phase) + std::sin(p2) + 0.25 * std::sin(2 * phase));
        } else if (inst == "kick") {
            const double fk = 45 + 90 * std::exp(-t / 0.03);
            // The phase has already moved on by the note's own f; adding the difference makes the
            // net step fk. The drum thus sweeps from 135 Hz towards 45 Hz whatever pitch is
            // written.
            phase += kTwoPi * (fk - f) / rate;
            s = std::exp(-t / 0.07) * std::sin(phase) * std::min(1.0, (total - t) / 0.01);
        } else if (inst == "hat") {
            const double w = noise.next();
            // The difference of neighbouring noise values removes the low end, leaving a hiss.
            s = (w - prev) * 0.5 * std::exp(-t / 0.018) * std::min(1.0, t / 0.001);
            prev = w;
        } else if (inst == "whoosh") {
            // Noise through a low-pass whose corner follows the glide: an airy door swing.
            const double a = 1 - std::exp(-kTwoPi * f / rate);
            // One-pole low-pass. The corner is the note's frequency, so a whoosh needs a pitch:
            // written as x it has a corner of 0 and stays silent.
            low += a * (noise.next() - low);
            const double shape = std::sin(std::numbers::pi * std::min(1.0, t / total));
            s = 2.5 * low * shape * shape;
        }
        size_t at = start + k;
        // A tail running past the end of a loop is added at its start: offset 49000 in a
        // 48000-sample buffer lands on 1000. The modulo relies on render having refused an empty
        // buffer. A one-shot simply stops at the end.
        if (loop) at %= buf.size();
        else if (at >= buf.size()) break;
        buf[at] += v.level * s;
    }
}

// A fixed hash rather than std::hash, whose values may differ between libraries, so a name always
// gives the same noise.
uint64_t seedOf(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

double trackBeats(const Track& t) {
    double b = 0;
    for (const auto& n : parseNotes(t.notes)) b += n.beats;
    return b;
}

}  // namespace

// Takes a capital letter, an optional # or b, and an octave. Semitones may run past the octave:
// B#3 is 48 + 12 = 60, the same as C4.
double noteFrequency(const std::string& note) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    if (note.size() < 2 || !steps.count(note[0])) throw std::runtime_error("bad note " + note);
    int semis = steps.at(note[0]);
    size_t i = 1;
    if (note[i] == '#') ++semis, ++i;
    else if (note[i] == 'b') --semis, ++i;
    if (i >= note.size()) throw std::runtime_error("bad note " + note);
    const int octave = std::stoi(note.substr(i));
    // Numbered so that A4 is 12 * 5 + 9 = 69, the reference for 440 Hz below.
    const int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The longest track sets the length, rests included: 16 beats at 120 bpm last 8 s.
double beatsSeconds(const SynthClip& clip) {
    double beats = 0;
    for (const auto& t : clip.tracks) beats = std::max(beats, trackBeats(t));
    return beats * 60.0 / clip.bpm;
}

std::vector<float> render(const SynthClip& clip, int rate) {
    const double beat = 60.0 / clip.bpm;
    double tail = 0;
    for (const auto& t : clip.tracks) tail = std::max(tail, voiceOf(t.instrument).tail);
    // A loop gets exactly its beats, because its tails wrap round; a one-shot gets room for the
    // longest tail.
    const double seconds = beatsSeconds(clip) + (clip.loop ? 0 : tail);
    std::vector<double> buf(size_t(std::lround(seconds * rate)), 0.0);
    if (buf.empty()) throw std::runtime_error("empty clip " + clip.name);
    for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
        const Track& tr = clip.tracks[ti];
        // Each track has its own generator, seeded by clip name and track index. Appending a track
        // leaves the noise of the others unchanged, while renaming the clip or reordering its
        // tracks changes it.
        Noise noise(seedOf(clip.name + "#" + std::to_string(ti)));
        double at = 0;
        for (const auto& n : parseNotes(tr.notes)) {
            // The pitches of a chord are rendered one by one from the same start and summed. The
            // start is rounded from the running beat count, so rounding errors do not add up along
            // the line.
            for (const auto& [f0, f1] : n.pitches)
                renderNote(buf, size_t(std::lround(at * beat * rate)), tr.instrument, f0, f1, n.beats * beat, rate,
                           clip.loop, noise);
            at += n.beats;
        }
    }
    // Fade the very ends of a one-shot, so it starts and stops on silence.
    std::vector<float> out(buf.begin(), buf.end());
    if (!clip.loop) {
        // 5 ms, or half of a very short clip. The last sample is multiplied by 0. A loop is left
        // alone, since its end must run straight into its start.
        const size_t fade = std::min(out.size() / 2, size_t(rate / 200));
        for (size_t k = 0; k < fade; ++k) out[out.size() - 1 - k] *= float(k) / float(fade);
    }
    return out;
}

double peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

double rmsDb(const std::vector<float>& s) {
    if (s.empty()) return -200;
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    // The floor keeps silence at -200 dB, the same value an empty clip gets, instead of minus
    // infinity.
    return 10 * std::log10(std::max(sum / double(s.size()), 1e-20));
}

void normalise(std::vector<float>& s, double targetDb, double peakDb) {
    const double p = peak(s);
    if (p <= 0) return;
    double gain = std::pow(10.0, (targetDb - rmsDb(s)) / 20.0);
    // The peak limit wins over the RMS target. A clip at -30 dB with peak 0.5 and target -18 wants
    // a gain of 3.98, but a -1 dB limit allows 0.891 / 0.5 = 1.78, so it ends up quieter than
    // asked.
    gain = std::min(gain, std::pow(10.0, peakDb / 20.0) / p);
    for (float& v : s) v = float(v * gain);
}

void levelSpeech(std::vector<float>& s, int rate, double targetDb, double ceilingDb) {
    if (peak(s) <= 0) return;
    const double ceiling = std::pow(10.0, ceilingDb / 20.0);
    const long reach = std::max(1, rate / 400);  // 2.5 ms either side of a peak
    const long n = long(s.size());
    // Pulling peaks down also lowers the RMS, so each pass measures again and makes up what the
    // one before lost.
    for (int pass = 0; pass < 3; ++pass) {
        const double gain = std::pow(10.0, (targetDb - rmsDb(s)) / 20.0);
        std::vector<double> need(static_cast<size_t>(n)), low(static_cast<size_t>(n));
        // The gain each sample needs to stay under the ceiling once lifted; 1 where it already
        // fits.
        for (long k = 0; k < n; ++k) need[k] = std::min(1.0, ceiling / std::max(1e-9, std::fabs(s[k] * gain)));
        // The least gain any nearby peak needs, then a moving average of that: every average
        // covering a peak is made of values no higher than that peak needs.
        for (long k = 0; k < n; ++k) {
            double m = 1.0;
            for (long j = std::max(0L, k - reach); j <= std::min(n - 1, k + reach); ++j) m = std::min(m, need[j]);
            low[k] = m;
        }
        double sum = 0;
        // Half the reach on purpose: any average window covering a peak then holds only values
        // whose own search range included that peak. A wider window would let peaks through.
        const long half = reach / 2;
        for (long j = 0; j < std::min(n, half + 1); ++j) sum += low[j];
        for (long k = 0; k < n; ++k) {
            const long a = k - half, b = k + half;  // window [a, b]
            // The window is cut off at both ends of the clip, so the divisor shrinks with it. At
            // 22050 Hz half is 27, and the first sample averages 28 values.
            const long count = std::min(n - 1, b) - std::max(0L, a) + 1;
            s[k] = float(s[k] * gain * (sum / double(count)));
            if (b + 1 < n) sum += low[b + 1];
            if (a >= 0) sum -= low[a];
        }
    }
}

std::vector<SynthClip> parseMusic(const std::string& tsv) {
    std::vector<SynthClip> clips;
    for (const auto& row : readTsv(tsv, "music.tsv")) {
        const auto& f = row.cells;
        if (f.size() != 6) row.fail("want 6 columns");
        // Only neighbouring rows are joined; a name that returns after another clip starts a new
        // one. Mode, tempo and loudness come from the first row of a clip, and later rows add just
        // their instrument and notes.
        if (clips.empty() || clips.back().name != f[0]) {
            SynthClip clip;
            clip.name = f[0];
            clip.loop = f[1] == "loop";
            clip.bpm = std::stod(f[2]);
            clip.loudnessDb = std::stod(f[3]);
            clips.push_back(clip);
        }
        clips.back().tracks.push_back({f[4], f[5]});
    }
    return clips;
}

}  // namespace bake::audio
