// Bakes every skeletal figure described in content/figures/ (the trumpet, the penguin, the fish)
// into the packed file its description names.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Bake.h"
#include "lib/Figure.h"

namespace bake::figures {
namespace {

std::vector<std::string> descriptions() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(OTIPELE_SOURCE_DIR) / "content/figures", ec))
        if (e.path().extension() == ".json") out.push_back("figures/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void bakeFigures(const Context& ctx) {
    for (const auto& rel : descriptions()) {
        const std::string text = ctx.readContent(rel);
        ctx.write(nlohmann::json::parse(text).at("output").get<std::string>(), bakeFigure(text));
    }
}

const bool registered = add({"figures", descriptions(), bakeFigures, {},
                             {__FILE__, "tools/bake/lib/Figure.cpp", "tools/bake/lib/AtlasPacker.cpp",
                              "tools/bake/lib/Canvas.cpp", "tools/bake/lib/Png.cpp", "tools/bake/lib/Emoji.cpp"}});

}  // namespace
}  // namespace bake::figures
