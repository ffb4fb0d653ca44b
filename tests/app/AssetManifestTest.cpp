// Every asset the code asks for (listed per area in tests/manifest/*.txt) exists in the baked tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <regex>
#include "support/TestFiles.h"

namespace fs = std::filesystem;
using testfiles::readFile;

namespace {

std::string env(const char* name) {
    // getenv returns null for an unset variable, and building a string from null is undefined, so
    // an unset name becomes an empty string.
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Sub-texture names of an atlas descriptor.
std::set<std::string> atlasNames(const fs::path& xml) {
    std::set<std::string> names;
    // The whitespace required before name keeps attributes that only end in those letters from
    // matching, and [^>]* keeps the match inside one tag. Being static, the pattern is compiled
    // once.
    static const std::regex sub(R"(<SubTexture[^>]*\sname=\"([^\"]*)\")");
    // The regex iterators point into this string, so it needs a name and must outlive the loop.
    const std::string text = readFile(xml);
    for (std::sregex_iterator it(text.begin(), text.end(), sub), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

}  // namespace

TEST(AssetManifest, EveryNameTheCodeAsksForIsBaked) {
    const fs::path build = env("OTIPELE_ASSETS"), source = OTIPELE_SOURCE_DIR;
    // An unset OTIPELE_ASSETS ends the test here, before an empty path could be joined with
    // relative names and looked up in the working directory.
    ASSERT_FALSE(build.empty());
    ASSERT_TRUE(fs::exists(build / "GeneralAssets")) << "assets not baked in " << build;
    // Names already read, keyed by atlas path, so an atlas used by many manifest lines is parsed
    // once and its image checked once.
    std::map<std::string, std::set<std::string>> atlases;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(source / "tests/manifest")) {
        std::ifstream in(entry.path());
        std::string kind, name;
        int line = 0;
        while (in >> kind) {
            // The kind is the first word and the name is the rest of the line, so names may
            // contain spaces.
            std::getline(in >> std::ws, name);
            ++line;
            // The skip comes after the rest of the line is read; otherwise the comment's words
            // would be taken as kinds.
            if (kind.starts_with("#")) continue;
            const std::string where = entry.path().filename().string() + ":" + std::to_string(line) + " " + name;
            if (kind == "file") {
                EXPECT_TRUE(fs::is_regular_file(build / name)) << where;
            } else if (kind == "sound") {
                EXPECT_TRUE(fs::is_regular_file(build / "GeneralAssets/audio" / (name + ".mp3"))) << where;
            } else if (kind == "font") {
                EXPECT_TRUE(fs::is_regular_file(build / "GeneralAssets/fonts" / (name + ".fnt"))) << where;
                EXPECT_TRUE(fs::is_regular_file(build / "GeneralAssets/fonts" / (name + ".png"))) << where;
            } else if (kind == "atlas") {
                // An atlas entry is written base:texture and split at the first colon:
                // "dir/sheet:star" looks for star in dir/sheet.xml, with the image in
                // dir/sheet.png.
                auto colon = name.find(':');
                ASSERT_NE(colon, std::string::npos) << where;
                const std::string base = name.substr(0, colon), texture = name.substr(colon + 1);
                if (!atlases.count(base)) {
                    EXPECT_TRUE(fs::is_regular_file(build / (base + ".png"))) << where;
                    atlases[base] = atlasNames(build / (base + ".xml"));
                }
                EXPECT_TRUE(atlases[base].count(texture)) << where;
            } else {
                // A misspelt kind fails instead of passing unchecked.
                ADD_FAILURE() << "unknown manifest kind " << kind << " in " << where;
            }
            ++checked;
        }
    }
    // Empty manifests would otherwise pass without a single check.
    EXPECT_GT(checked, 0);
}
