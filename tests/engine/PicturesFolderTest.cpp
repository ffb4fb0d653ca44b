/*
 * Checks which folder engine::picturesFolder answers for a given environment and user-dirs.dirs
 * text. Both tests pass the environment as a lambda over made-up values, so the process's own
 * variables are never changed. The file is real: it is written under the system's temporary folder
 * before the call and deleted at the end.
 */
#include "engine/PicturesFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

struct Case {
    const char* what;
    const char* userDirs;  // the file's text; nullptr: no file
    std::map<std::string, std::string> env;
    std::string expected;  // "~" stands for the fixture's home
};

TEST(PicturesFolder, FollowsTheDesktopsUserDirsThenTheVariableThenHome) {
    namespace fs = std::filesystem;
    // The process id keeps two runs at the same time from deleting each other's folder.
    const fs::path home = fs::temp_directory_path() / ("pictures-folder-" + std::to_string(::getpid()));
    const std::vector<Case> cases = {
        {"a Hebrew desktop's own name", "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/תמונות\"\n",
         {{"XDG_PICTURES_DIR", "/elsewhere"}}, "~/תמונות"},
        {"an absolute entry", "XDG_PICTURES_DIR=\"/srv/photos/\"\n", {}, "/srv/photos"},
        {"the last entry holds", "XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", {}, "~/b"},
        {"the home folder itself means none", "XDG_PICTURES_DIR=\"$HOME/\"\n", {}, "~/Pictures"},
        {"a relative entry is ignored", "XDG_PICTURES_DIR=\"Pictures\"\n", {}, "~/Pictures"},
        {"other folders only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", {{"XDG_PICTURES_DIR", "/var/pics"}}, "/var/pics"},
        {"no file: the variable", nullptr, {{"XDG_PICTURES_DIR", "/var/pics"}}, "/var/pics"},
        {"no file, a relative variable", nullptr, {{"XDG_PICTURES_DIR", "pics"}}, "~/Pictures"},
        {"nothing set", nullptr, {}, "~/Pictures"},
        {"no home and nothing set", nullptr, {{"HOME", ""}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, an earlier row's user-dirs.dirs would still be there for the rows that
        // need no file.
        fs::remove_all(home);
        fs::create_directories(home / ".config");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the lookup.
        if (c.userDirs) std::ofstream(home / ".config/user-dirs.dirs") << c.userDirs;
        std::map<std::string, std::string> env = {{"HOME", home.string()}};
        // Applied after HOME, so the last row's empty HOME replaces the fixture's.
        for (const auto& [k, v] : c.env) env[k] = v;
        const auto lookup = [&](const char* name) { return env.count(name) ? env.at(name) : std::string(); };
        std::string expected = c.expected;
        // "~/b" becomes the home path plus "/b"; absolute and empty expectations pass unchanged.
        if (expected.rfind("~", 0) == 0) expected = home.string() + expected.substr(1);
        EXPECT_EQ(engine::picturesFolder(lookup), expected);
    }
    fs::remove_all(home);
}

TEST(PicturesFolder, ReadsUserDirsFromXdgConfigHome) {
    namespace fs = std::filesystem;
    const fs::path config = fs::temp_directory_path() / ("pictures-config-" + std::to_string(::getpid()));
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const auto lookup = [&](const char* name) {
        // As a std::string, == compares the text, not the pointers.
        const std::string n = name;
        return n == "HOME" ? std::string("/home/kid") : n == "XDG_CONFIG_HOME" ? config.string() : std::string();
    };
    EXPECT_EQ(engine::picturesFolder(lookup), "/home/kid/Bilder");
    fs::remove_all(config);
}

}  // namespace
