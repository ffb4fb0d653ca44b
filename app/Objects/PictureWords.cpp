/*
 * Turns the tab-separated word table into code and word pairs, and splits words into UTF-8
 * characters by their lead bytes.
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
        if (cells.size() < 3 || cells[0].empty() || cells[1].empty() || cells[2].empty()) continue;
        // Only digits may follow the letter code: cells "A" and "1" give the code "A1", while "1x"
        // drops the row.
        if (cells[1].find_first_not_of("0123456789") != std::string::npos) continue;
        out.push_back({cells[0] + cells[1], cells[2]});
    }
    return out;
}

std::vector<std::string> utf8Letters(const std::string& word) {
    std::vector<std::string> out;
    for (size_t i = 0; i < word.size();) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // The lead byte gives the length: a Hebrew letter starts with 0xD7, below 0xE0, so it
        // takes two bytes.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}
