// The user's pictures folder, following the XDG user-dirs rules.
#include "engine/PicturesFolder.h"

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

bool absolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// Stops at one character, so the root folder stays "/".
std::string stripSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: a quoted "$HOME/..." or absolute path.
std::string fromUserDirs(const std::string& file, const std::string& home) {
    // A file that cannot be opened yields no lines, so the result is empty, just as when no entry
    // fits.
    std::ifstream in(file);
    std::string line, found;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string v = line.substr(start + key.size());
        if (v.size() < 2 || v.front() != '"') continue;
        const auto close = v.find('"', 1);
        if (close == std::string::npos) continue;
        v = v.substr(1, close - 1);
        if (v.rfind("$HOME", 0) == 0) {
            if (home.empty()) continue;
            // The five characters of $HOME are cut and the slash after them kept: "$HOME/Pics"
            // with home /home/a becomes /home/a/Pics.
            v = home + v.substr(5);
        }
        if (!absolute(v)) continue;
        v = stripSlashes(v);
        // An entry naming the home folder also clears a folder found on an earlier line;
        // picturesFolder then goes on to its next source.
        found = (v == stripSlashes(home)) ? std::string() : v;  // the last entry holds
    }
    return found;
}

}  // namespace

std::string picturesFolder(const EnvLookup& env) {
    // A relative HOME counts as unset, so no path is built on it.
    const std::string home = absolute(env("HOME")) ? env("HOME") : std::string();
    std::string config = env("XDG_CONFIG_HOME");
    if (!absolute(config)) config = home.empty() ? std::string() : home + "/.config";
    if (!config.empty()) {
        if (auto dir = fromUserDirs(config + "/user-dirs.dirs", home); !dir.empty()) return dir;
    }
    if (const auto v = env("XDG_PICTURES_DIR"); absolute(v)) return stripSlashes(v);
    return home.empty() ? std::string() : home + "/Pictures";
}

std::string picturesFolder() {
    return picturesFolder([](const char* name) {
        // getenv gives null for an unset variable, and a std::string must not be made from null.
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    });
}

}  // namespace engine
