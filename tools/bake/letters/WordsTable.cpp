/*
 * Turns the text of words.tsv into WordEntry records, kept in row order. Each row is checked while
 * it is unpacked, and a bad one is reported through that row's own fail, so the message belongs to
 * the row at fault.
 */
#include "letters/WordsTable.h"

#include "lib/Tsv.h"

#include <sstream>
#include <stdexcept>

namespace bake::letters {

std::vector<WordEntry> parseWords(const std::string& tsv) {
    std::vector<WordEntry> out;
    for (const auto& row : readTsv(tsv, "words.tsv")) {
        const auto& cols = row.cells;
        auto fail = [&](const std::string& why) { row.fail(why); };
        if (cols.size() != 6) fail("want code, index, word, picture, pointed word, phonemes");
        WordEntry e;
        e.code = cols[0];
        try {
            size_t used = 0;
            e.index = std::stoi(cols[1], &used);
            // stoi stops at the first character it cannot use: "12x" gives 12 with used at 2, but
            // the cell is 3 long, so it is refused.
            if (used != cols[1].size()) fail("bad index");
        } catch (const std::logic_error&) {
            fail("bad index");
        }
        e.word = cols[2];
        // Splits at the first colon only; later ones stay in the value.
        const auto colon = cols[3].find(':');
        if (colon == std::string::npos) fail("picture wants kind:value");
        e.pictureKind = cols[3].substr(0, colon);
        e.picture = cols[3].substr(colon + 1);
        if (e.pictureKind != "emoji" && e.pictureKind != "draw" && e.pictureKind != "colour")
            fail("unknown picture kind " + e.pictureKind);
        e.pointed = cols[4];
        e.phonemes = cols[5];
        if (e.pointed.empty() || e.phonemes.empty()) fail("empty pointed word or phonemes");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace bake::letters
