/*
 * Splits table text into rows of cells, each row carrying its table name and line number so that
 * later errors can point at the source.
 */
#include "lib/Tsv.h"

#include <sstream>
#include <stdexcept>

namespace bake {

void TsvRow::fail(const std::string& why) const {
    throw std::runtime_error(table + " line " + std::to_string(line) + ": " + why);
}

std::vector<TsvRow> readTsv(const std::string& text, const std::string& table) {
    std::vector<TsvRow> rows;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so numbers match the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        TsvRow row{table, lineNo, {}};
        // "a<tab><tab>b" gives three cells, but a tab at the very end adds no empty one.
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) row.cells.push_back(cell);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace bake
