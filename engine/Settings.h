// Addresses and identifiers the app needs (version documents, store pages, sibling apps), as text
// settings: built-in defaults given by the app, overridden by a JSON settings file (--config).
#pragma once
#include <map>
#include <string>

namespace engine {

class Settings {
public:
    // How the window is drawn: "auto" (the GPU unless its only GL is a software rasteriser),
    // "gpu" or "software". Read by the windowed platform from the settings file.
    static constexpr const char* kRenderer = "renderer";
    // One of those three for any value given; an unknown or empty one is "auto".
    static std::string rendererChoice(const std::string& value) {
        return value == "gpu" || value == "software" ? value : "auto";
    }

    explicit Settings(std::map<std::string, std::string> defaults = {}) : values_(std::move(defaults)) {}
    // Merges a JSON object of text values from a file over the defaults; false (and no change)
    // when the file cannot be read or is not such an object.
    bool loadFile(const std::string& path);
    std::string get(const std::string& key) const;  // empty when unknown
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    void addDefaults(const std::map<std::string, std::string>& d);  // keeps values already set

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine
