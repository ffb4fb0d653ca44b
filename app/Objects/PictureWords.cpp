/*
 * Turns the tab-separated word table into PictureWord entries and cuts UTF-8 words into letters.
 * The two splitters build on each other: pointedLetters takes the characters of utf8Letters and
 * joins each point to the letter before it.
 */
#include "Objects/PictureWords.h"

#include <sstream>

std::vector<PictureWord> parsePictureWords(const std::string& tsv) {
    std::vector<PictureWord> out;
    std::istringstream in(tsv);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        while (std::getline(row, cell, '\t')) cells.push_back(cell);
        // The size test comes first because getline yields no cell after a final tab, so a row can
        // end up shorter than it looks.
        if (cells.size() < 3 || cells[0].empty() || cells[1].empty() || cells[2].empty()) continue;
        if (cells[1].find_first_not_of("0123456789") != std::string::npos) continue;
        // Cell 3 is passed over; a missing or empty cell 4 falls back to the plain word.
        const std::string& pointed = cells.size() > 4 && !cells[4].empty() ? cells[4] : cells[2];
        out.push_back({cells[0] + cells[1], cells[2], pointed});
    }
    return out;
}

std::vector<std::string> utf8Letters(const std::string& word) {
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte gives the length: 0xD7 is below 0xE0, so two bytes.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<std::string> pointedLetters(const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& c : utf8Letters(word)) {
        // Bytes D6 BC give 0x16 << 6 | 0x3C = 0x5BC, a point; other lengths give 0, never a point.
        const unsigned cp = c.size() == 2 ? ((unsigned(c[0]) & 0x1Fu) << 6) | (unsigned(c[1]) & 0x3Fu) : 0;
        // Hebrew points and cantillation, but not the maqaf, paseq, sof pasuq or nun hafukha.
        const bool point = cp >= 0x591 && cp <= 0x5C7 && cp != 0x5BE && cp != 0x5C0 && cp != 0x5C3 && cp != 0x5C6;
        // A point with no letter before it stands as its own entry.
        if (point && !out.empty()) out.back() += c;
        else out.push_back(c);
    }
    return out;
}
