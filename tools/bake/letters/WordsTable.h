// The picture dictionary content/words.tsv: per row a letter code, an index from 1 within the
// code, the Hebrew word and its picture (emoji:<code points>, draw:<name> or colour:<rrggbb>).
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
    std::string file() const { return "elementsWords/image" + code + std::to_string(index) + ".png"; }
};

// Throws on a malformed row (wrong column count, bad index, unknown picture kind).
std::vector<WordEntry> parseWords(const std::string& tsv);

}  // namespace bake::letters
