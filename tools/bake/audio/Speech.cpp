// espeak-ng in synchronous mode: samples come through the synth callback, and the phoneme trace
// is written to a memory stream so the baker and the tests see exactly what was spoken.
#include "audio/Speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace bake::audio {
namespace {

// Slower and a little higher than the default: a friendly voice for six-year-olds.
constexpr int kWordsPerMinute = 140;
constexpr int kPitch = 58;

std::vector<short>* collecting = nullptr;  // espeak's callback has no user pointer that survives

int onSynth(short* wav, int n, espeak_EVENT*) {
    if (wav && collecting) collecting->insert(collecting->end(), wav, wav + n);
    return 0;
}

int espeakRate() {
    static int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) return 0;
        if (espeak_SetVoiceByName("he") != EE_OK) return 0;
        espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
        espeak_SetParameter(espeakPITCH, kPitch, 0);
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
    std::istringstream in(tsv);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream cells(line);
        std::string c;
        while (std::getline(cells, c, '\t')) f.push_back(c);
        if (f.size() != 4 || f[0].empty() || f[2].empty())
            throw std::runtime_error("speech.tsv line " + std::to_string(lineNo) + ": want name, text, input, phonemes");
        out.push_back({f[0], f[1], f[2], f[3]});
    }
    return out;
}

Spoken speak(const std::string& input) {
    static std::mutex lock;  // espeak is one global engine
    std::lock_guard guard(lock);
    const int rate = espeakRate();
    if (rate <= 0) throw std::runtime_error("espeak-ng with the Hebrew voice is not available");

    std::vector<short> pcm;
    char* trace = nullptr;
    size_t traceSize = 0;
    FILE* traceFile = open_memstream(&trace, &traceSize);
    espeak_SetPhonemeTrace(espeakPHONEMES_SHOW, traceFile);
    collecting = &pcm;
    const espeak_ERROR err = espeak_Synth(input.c_str(), input.size() + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8 | espeakPHONEMES, nullptr, nullptr);
    espeak_Synchronize();
    collecting = nullptr;
    espeak_SetPhonemeTrace(0, nullptr);
    std::fclose(traceFile);
    std::string phonemes(trace ? trace : "", traceSize);
    std::free(trace);
    if (err != EE_OK) throw std::runtime_error("espeak_Synth failed for " + input);

    Spoken s;
    s.rate = rate;
    s.phonemes = collapse(phonemes);
    s.samples.reserve(pcm.size());
    for (short v : pcm) s.samples.push_back(float(v) / 32768.0f);
    return s;
}

}  // namespace bake::audio
