// Step registry and the Context file helpers.
#include "Bake.h"

#include "lib/ShrinkPng.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bake {

// The list is a function-local static, built on first use, so add() can run from file-level
// statics in other source files whatever order those are initialised in.
static std::vector<Step>& registry() {
    static std::vector<Step> r;
    return r;
}

bool add(Step step) {
    registry().push_back(std::move(step));
    return true;
}

const std::vector<Step>& steps() { return registry(); }

std::string Context::readContent(const std::string& rel) const {
    std::ifstream in(content / rel, std::ios::binary);
    if (!in) throw std::runtime_error("missing content file " + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

void report(const fs::path& folder, const std::string& rel, double similarity, const char* kind, size_t fullBytes,
            size_t bytes) {
    if (folder.empty()) return;
    // The suffix goes after the whole name: a/b.png reports to a/b.png.txt.
    const fs::path file = folder / (rel + ".txt");
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << similarity << '\t' << kind << '\t' << fullBytes << '\t' << bytes << '\n';
}

}  // namespace

void Context::write(const std::string& rel, const std::string& given, bool exact) const {
    const bool picture = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".png") == 0;
    // The fallback passes the bytes through as similarity 1, not quantised, so a report shows
    // equal full and written sizes.
    const Shrunk shrunk = picture && !fullColour && !exact ? shrinkPng(given) : Shrunk{given, 1, false, given.size()};
    const std::string& bytes = shrunk.bytes;
    // Reported before the comparison below, so a picture whose write is skipped still gets its
    // line.
    if (picture) report(pictureReports, rel, shrunk.similarity, shrunk.quantised ? "quantised" : "full", shrunk.fullBytes,
                        bytes.size());
    fs::path p = out / rel;
    fs::create_directories(p.parent_path());
    {
        // A missing file fails to open and falls through to the write; the block closes the old
        // file before it is truncated.
        std::ifstream old(p, std::ios::binary);
        if (old) {
            std::stringstream ss;
            ss << old.rdbuf();
            if (ss.str() == bytes) return;
        }
    }
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    o.write(bytes.data(), std::streamsize(bytes.size()));
    if (!o) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace bake
