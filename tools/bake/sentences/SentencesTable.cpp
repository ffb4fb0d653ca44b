/*
 * Turns the table's text into a list of words in row order, checking a row's cells before its word
 * is added.
 */
#include "sentences/SentencesTable.h"

#include <stdexcept>

#include "lib/Tsv.h"

namespace bake::sentences {

std::vector<SentenceWord> parseSentences(const std::string& tsv) {
    std::vector<SentenceWord> out;
    for (const auto& row : readTsv(tsv, "sentences.tsv")) {
        const auto& cols = row.cells;
        if (cols.size() != 5) row.fail("want set, place, word, input, phonemes");
        SentenceWord w;
        try {
            size_t used = 0;
            w.set = std::stoi(cols[0], &used);
            // stoi stops at the first character that doesn't fit a number, so "7x" gives 7 with
            // used at 1 of 2 and is refused here.
            if (used != cols[0].size()) row.fail("bad set number");
        } catch (const std::logic_error&) {
            row.fail("bad set number");
        }
        if (w.set < 1) row.fail("bad set number");
        if (cols[1].size() != 1 || cols[1][0] < 'A' || cols[1][0] > 'C') row.fail("place is A, B or C");
        w.place = cols[1][0];
        w.pointed = cols[2];
        w.input = cols[3];
        w.phonemes = cols[4];
        // Phonemes may be empty: speech() hands them on as they are.
        if (w.pointed.empty() || w.input.empty()) row.fail("empty word");
        out.push_back(std::move(w));
    }
    return out;
}

}  // namespace bake::sentences
