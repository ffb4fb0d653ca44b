// Settings: built-in defaults with a JSON file merged over them. The file is all or nothing, so a
// half-valid file never leaves the app with a mix of its own and stray addresses.
#include "engine/Settings.h"

#include <fstream>
#include <iterator>

#include "engine/Value.h"

namespace engine {
namespace {
constexpr std::streamsize kMaxSettingsBytes = 1 << 20;
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    char buf[4096];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, size_t(in.gcount()));
        if (std::streamsize(text.size()) > kMaxSettingsBytes) return false;
    }
    auto doc = Value::fromJson(text);
    if (!doc || !doc->isMap()) return false;

    std::map<std::string, std::string> incoming;
    for (const auto& [key, v] : doc->asMap()) {
        if (v.isString()) incoming[key] = v.asString();
        else if (v.isNumber() || v.isBool()) incoming[key] = v.toJson();  // 3 or true as their text
        else return false;
    }
    for (auto& [key, v] : incoming) values_[key] = std::move(v);
    return true;
}

std::string Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void Settings::addDefaults(const std::map<std::string, std::string>& d) {
    for (const auto& [key, v] : d) values_.emplace(key, v);
}

}  // namespace engine
