// The picture dictionary content/words.tsv: per row a letter code, an index from 1 within the
// code, the Hebrew word, its picture (emoji:<code points>, draw:<name> or colour:<rrggbb>), the
// word fully pointed, as the question board shows it, and its espeak-ng phonemes.
#pragma once
#include <string>
#include <vector>

namespace bake::letters {

struct WordEntry {
    std::string code;  // "A".."V"
    int index = 0;     // 1.. within the code
    std::string word;  // UTF-8, unpointed
    std::string pictureKind;  // "emoji", "draw" or "colour"
    std::string picture;      // code points, drawing name or rrggbb
    std::string pointed;      // UTF-8 with niqqud
    std::string phonemes;     // as espeak-ng writes them: "tap'uaX"
    std::string file() const { return "elementsWords/image" + code + std::to_string(index) + ".png"; }
};

// Throws on a malformed row (wrong column count, bad index, unknown picture kind, empty cell).
std::vector<WordEntry> parseWords(const std::string& tsv);

}  // namespace bake::letters
