#include "letters/WordsTable.h"

#include <sstream>
#include <stdexcept>

namespace bake::letters {

std::vector<WordEntry> parseWords(const std::string& tsv) {
    std::vector<WordEntry> out;
    std::istringstream in(tsv);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::string col;
        std::istringstream ls(line);
        while (std::getline(ls, col, '\t')) cols.push_back(col);
        auto fail = [&](const std::string& why) {
            throw std::runtime_error("words.tsv line " + std::to_string(lineNo) + ": " + why);
        };
        if (cols.size() != 4) fail("want code, index, word, picture");
        WordEntry e;
        e.code = cols[0];
        try {
            size_t used = 0;
            e.index = std::stoi(cols[1], &used);
            if (used != cols[1].size()) fail("bad index");
        } catch (const std::logic_error&) {
            fail("bad index");
        }
        e.word = cols[2];
        const auto colon = cols[3].find(':');
        if (colon == std::string::npos) fail("picture wants kind:value");
        e.pictureKind = cols[3].substr(0, colon);
        e.picture = cols[3].substr(colon + 1);
        if (e.pictureKind != "emoji" && e.pictureKind != "draw" && e.pictureKind != "colour")
            fail("unknown picture kind " + e.pictureKind);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace bake::letters
