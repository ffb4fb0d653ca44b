// espeak-ng in synchronous mode, one forked process per line: samples come through the synth
// callback, and the phoneme trace goes to a memory stream so the baker and the tests see exactly
// what was spoken.
#include "audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "lib/Tsv.h"

namespace bake::audio {
namespace {

std::vector<short>* collecting = nullptr;  // espeak's callback has no user pointer that survives

int onSynth(short* wav, int n, espeak_EVENT*) {
    if (wav && collecting) collecting->insert(collecting->end(), wav, wav + n);
    return 0;
}

int espeakRate() {
    static int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) return 0;
        if (espeak_SetVoiceByName(kVoiceName) != EE_OK) return 0;
        espeak_SetSynthCallback(onSynth);
        return r;
    }();
    return rate;
}

std::string collapse(const std::string& s) {
    std::istringstream in(s);
    std::string w, out;
    while (in >> w) out += (out.empty() ? "" : " ") + w;
    return out;
}

}  // namespace

std::vector<SpeechLine> parseSpeech(const std::string& tsv) {
    std::vector<SpeechLine> out;
    for (const auto& row : readTsv(tsv, "speech.tsv")) {
        const auto& f = row.cells;
        if (f.size() != 4 || f[0].empty() || f[2].empty()) row.fail("want name, text, input, phonemes");
        out.push_back({f[0], f[1], f[2], f[3]});
    }
    return out;
}

std::vector<float> trimSilence(const std::vector<float>& s, int rate, double tail) {
    // A short lead-in, so a tapped word starts at once; a longer tail, so the decoder's last
    // frame and a resampler's flush only ever cut silence.
    constexpr double kLeadIn = 0.02, kMinTail = 0.06;  // seconds
    const double pad = std::max(tail, kMinTail);
    constexpr float kSilence = 0.004f;              // below this a sample counts as silence
    size_t a = 0, b = s.size();
    while (a < b && std::fabs(s[a]) < kSilence) ++a;
    while (b > a && std::fabs(s[b - 1]) < kSilence) --b;
    std::vector<float> out(size_t(kLeadIn * rate), 0.0f);
    out.insert(out.end(), s.begin() + long(a), s.begin() + long(b));
    out.insert(out.end(), size_t(pad * rate), 0.0f);
    return out;
}

namespace {

// The synthesis itself, in a process that has never spoken before.
Spoken speakHere(const std::string& input, SpeechKind kind) {
    Spoken s;
    s.rate = espeakRate();
    if (s.rate <= 0) return s;
    espeak_SetParameter(espeakRATE, voiceFor(kind).wordsPerMinute, 0);
    const std::string ssml = ssmlFor(input, kind);
    std::vector<short> pcm;
    char* trace = nullptr;
    size_t traceSize = 0;
    FILE* traceFile = open_memstream(&trace, &traceSize);
    espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, traceFile);
    collecting = &pcm;
    std::srand(1);  // espeak's noise comes from rand()
    const espeak_ERROR err = espeak_Synth(ssml.c_str(), ssml.size() + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8 | espeakPHONEMES | espeakSSML, nullptr, nullptr);
    espeak_Synchronize();
    collecting = nullptr;
    espeak_SetPhonemeTrace(0, nullptr);
    std::fclose(traceFile);
    s.phonemes = collapse(std::string(trace ? trace : "", traceSize));
    std::free(trace);
    if (err != EE_OK) s.rate = 0;
    for (short v : pcm) s.samples.push_back(float(v) / 32768.0f);
    return s;
}

bool writeAll(int fd, const void* data, size_t n) {
    auto* p = static_cast<const char*>(data);
    while (n) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0) return false;
        p += w, n -= size_t(w);
    }
    return true;
}

bool readAll(int fd, void* data, size_t n) {
    auto* p = static_cast<char*>(data);
    while (n) {
        const ssize_t r = ::read(fd, p, n);
        if (r <= 0) return false;
        p += r, n -= size_t(r);
    }
    return true;
}

}  // namespace

// espeak carries state from one utterance to the next (its timing and pitch drift a little), so
// the same line would come out differently depending on what was said before it. Each line is
// therefore spoken by a forked child that starts from the untouched engine, and sent back.
Spoken speak(const std::string& input, SpeechKind kind) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        const Spoken s = speakHere(input, kind);
        const uint64_t sizes[3] = {uint64_t(s.rate), s.phonemes.size(), s.samples.size()};
        const bool ok = writeAll(fds[1], sizes, sizeof sizes) && writeAll(fds[1], s.phonemes.data(), s.phonemes.size()) &&
                        writeAll(fds[1], s.samples.data(), s.samples.size() * sizeof(float));
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    Spoken s;
    uint64_t sizes[3] = {0, 0, 0};
    bool ok = readAll(fds[0], sizes, sizeof sizes);
    if (ok) {
        s.rate = int(sizes[0]);
        s.phonemes.resize(sizes[1]);
        s.samples.resize(sizes[2]);
        ok = readAll(fds[0], s.phonemes.data(), s.phonemes.size()) &&
             readAll(fds[0], s.samples.data(), s.samples.size() * sizeof(float));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || s.rate <= 0)
        throw std::runtime_error("espeak-ng with the Hebrew voice could not say " + input);
    return s;
}

}  // namespace bake::audio
