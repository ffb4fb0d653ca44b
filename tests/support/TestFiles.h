// Finding the baked tree and the source tree from a test, and reading a file whole.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testfiles {

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The build tree the assets were baked into (CTest sets OTIPELE_ASSETS), else this folder.
inline std::filesystem::path assetsDir() {
    const char* a = std::getenv("OTIPELE_ASSETS");
    return a ? a : ".";
}

#ifdef OTIPELE_SOURCE_DIR
// The source tree: OTIPELE_SOURCE when set (a moved checkout), else where this build came from.
inline std::filesystem::path sourceDir() {
    const char* s = std::getenv("OTIPELE_SOURCE");
    return s ? s : OTIPELE_SOURCE_DIR;
}
#endif

}  // namespace testfiles
