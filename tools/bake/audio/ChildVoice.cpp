// Settings chosen by ear and by measure (tools/bake/audio/VoiceFigures): a first-grade teacher
// speaks around 250 Hz with a wide melody, and slowly; praise is livelier and exclaimed, in the
// same voice.
#include "audio/ChildVoice.h"

#include <stdexcept>

namespace bake::audio {
namespace {

bool numbered(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

}  // namespace

SpeechKind speechKindOf(const std::string& name) {
    if (name.starts_with("letters/")) return SpeechKind::LetterName;
    if (numbered(name, "CC") || numbered(name, "title")) return SpeechKind::Praise;
    if (name.starts_with("Words_Audio/") || name.starts_with("words/")) return SpeechKind::Word;
    if (name.starts_with("sentences/")) return SpeechKind::Sentence;
    return SpeechKind::Instruction;
}

const char* kindName(SpeechKind k) {
    switch (k) {
        case SpeechKind::Instruction: return "instruction";
        case SpeechKind::LetterName: return "letter";
        case SpeechKind::Praise: return "praise";
        case SpeechKind::Word: return "word";
        case SpeechKind::Sentence: return "sentence";
    }
    return "?";
}

namespace {

// How each kind is spoken, and the pitch (Hz) and syllables a second its recordings must keep to.
struct Voice {
    VoiceSettings settings;
    VoiceRange range;
};

const Voice& voiceOf(SpeechKind k) {
    // One speaker says every line: each kind is pitched so that its recordings' median lands near
    // 250 Hz (a single word falls at its end and needs a higher setting than a long line), and all
    // keep to one band. Praise is lively by a wider melody, a quicker pace and its exclamation.
    // An instruction is followed by the letter or word it asks about: 0.3 s lets it land first.
    // A letter name is one or two syllables drawn out at the end, so its rate says little.
    constexpr double lowHz = 205, highHz = 315;
    static const Voice instruction{{115, 45, 100, "", 0.30}, {lowHz, highHz, 2.0, 4.2}};
    static const Voice letter{{115, 72, 100, "", 0.06}, {lowHz, highHz, 0.8, 3.5}};
    static const Voice praise{{160, 42, 160, "!", 0.06}, {lowHz, highHz, 2.0, 5.8}};
    static const Voice word{{115, 66, 100, "", 0.06}, {lowHz, highHz, 0.8, 4.2}};
    // The sentence game records its sentences a word at a time and chains them: a word's pitch.
    // A sentence word may be a single syllable, like a word of the word list.
    static const Voice sentence{{120, 62, 100, "", 0.06}, {lowHz, highHz, 0.8, 4.5}};
    switch (k) {
        case SpeechKind::Instruction: return instruction;
        case SpeechKind::LetterName: return letter;
        case SpeechKind::Praise: return praise;
        case SpeechKind::Word: return word;
        case SpeechKind::Sentence: return sentence;
    }
    throw std::logic_error("no voice for this kind");
}

}  // namespace

const VoiceSettings& voiceFor(SpeechKind k) { return voiceOf(k).settings; }

const VoiceRange& rangeFor(SpeechKind k) { return voiceOf(k).range; }

std::string ssmlFor(const std::string& input, SpeechKind k) {
    const VoiceSettings& v = voiceFor(k);
    std::string body;
    for (char c : input) {
        if (c == '&') body += "&amp;";
        else if (c == '<') body += "&lt;";
        else if (c == '>') body += "&gt;";
        else body += c;
    }
    // A line that ends on its own punctuation keeps it; otherwise the kind's clause end.
    if (!body.empty() && std::string_view(".!?,").find(body.back()) == std::string_view::npos) body += v.clauseEnd;
    // espeak needs the space before </prosody>, or the phoneme input runs into the tag.
    return "<speak><prosody pitch=\"+" + std::to_string(v.pitchPercent) + "%\" range=\"+" +
           std::to_string(v.rangePercent) + "%\">" + body + " </prosody></speak>";
}

}  // namespace bake::audio
