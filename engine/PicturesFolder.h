// The user's pictures folder, as the desktop names it: a Hebrew desktop calls it ~/תמונות, and a card
// shared there is where the parent looks. Pure lookups on the environment given; any thread.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Reads an environment variable; empty when unset. Tests hand in their own.
using EnvLookup = std::function<std::string(const char*)>;

// XDG_PICTURES_DIR from user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), then the variable
// XDG_PICTURES_DIR, then ~/Pictures. Relative paths are ignored, as the XDG rules say; a user-dirs
// entry that is the home folder itself means "no such folder" there. Empty when nothing is known.
std::string picturesFolder(const EnvLookup& env);
std::string picturesFolder();

}  // namespace engine
