// Writing RGBA pixels as PNG (screenshots, the share folder, the monkey's camera picture).
// Main thread only.
#pragma once
#include <string>
#include <vector>

namespace engine {

// PNG bytes of a w x h RGBA picture, row after row; empty on failure.
std::string encodePng(const std::vector<unsigned char>& rgba, int w, int h);
bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h);

}  // namespace engine
