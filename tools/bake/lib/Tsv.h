// The reader of the tab-separated content tables (speech, music, words): one row a line, blank
// lines and lines opening with '#' skipped, a carriage return before the line end dropped.
#pragma once
#include <string>
#include <vector>

namespace bake {

struct TsvRow {
    std::string table;  // the table's file name, for messages
    int line = 0;       // 1-based line number in the table
    std::vector<std::string> cells;

    // Throws std::runtime_error "<table> line <n>: <why>".
    [[noreturn]] void fail(const std::string& why) const;
};

std::vector<TsvRow> readTsv(const std::string& text, const std::string& table);

}  // namespace bake
