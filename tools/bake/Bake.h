// The asset baker's step registry. A step writes part of the asset tree from content/ tables and
// code; each step names the content files it reads, and is redone only when those files or the
// baker itself changed. Output must be byte-for-byte the same on every run: fixed seeds, no
// timestamps, sorted iteration.
// A step's `code` list should name its own file and the helpers it draws with.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

struct Context {
    fs::path content;  // the content/ folder
    fs::path out;      // GeneralAssets/
    fs::path source;   // the project's checkout (fonts and the kept emoji art are found from here)
    // true: pictures are written in full colour, never palette-quantised (for comparing the two)
    bool fullColour = false;
    // When set, a line per picture written (its similarity after quantising, whether it was kept
    // quantised, its full-colour and written sizes) goes to a file of this folder, one per picture.
    fs::path pictureReports;

    std::string readContent(const std::string& rel) const;  // throws if missing
    // Writes a file below out/, creating folders; skips the write when the bytes are unchanged.
    // A PNG is written palette-quantised where the eye cannot tell (lib/ShrinkPng.h), unless
    // `exact`: pictures whose pixels other pictures must match (pieces that make up a letter) or
    // that are shown tiny (icons) keep every colour.
    void write(const std::string& rel, const std::string& bytes, bool exact = false) const;
    fs::path outPath(const std::string& rel) const { return out / rel; }
};

struct Step {
    std::string name;
    std::vector<std::string> inputs;  // content/ files (relative) this step reads
    std::function<void(const Context&)> run;
    std::vector<std::string> after;   // names of steps that must run first
    // Source files whose code makes this step's output (absolute, e.g. __FILE__, or relative to the
    // checkout). A change in them redoes the step. Empty: any change of the baker redoes it.
    std::vector<std::string> code;
};

// Registration from a file-level static: `static const bool registered = bake::add({...});`
bool add(Step step);
const std::vector<Step>& steps();

}  // namespace bake
