// Settings files: merged over the defaults when valid, ignored whole when not.
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// mkstemp creates the file and writes its real name over the X's in tmpl, so the array must be
// writable and is what gets returned. The caller removes the file.
std::string writeTemp(const std::string& bytes) {
    char tmpl[] = "/tmp/otipele-settings-XXXXXX";
    int fd = mkstemp(tmpl);
    EXPECT_GE(fd, 0);
    close(fd);
    // The unnamed stream is flushed and closed at the end of this statement, so the bytes are in
    // the file before the path is handed to loadFile.
    std::ofstream(tmpl, std::ios::binary) << bytes;
    return tmpl;
}

engine::Settings defaults() {
    return engine::Settings({{"versionUrlAndroid", "https://a.example/v.json"}, {"storeIdAndroid", "org.x"}});
}

TEST(SettingsTest, AFileOverridesSomeKeysAndKeepsTheRest) {
    auto s = defaults();
    auto path = writeTemp(R"({"versionUrlAndroid": "http://127.0.0.1:8080/v", "extra": "x", "n": 3, "b": true})");
    EXPECT_TRUE(s.loadFile(path));
    EXPECT_EQ(s.get("versionUrlAndroid"), "http://127.0.0.1:8080/v");
    EXPECT_EQ(s.get("storeIdAndroid"), "org.x");
    EXPECT_EQ(s.get("extra"), "x");
    // Numbers and booleans in the file come back as text: 3 reads as "3" and true as "true".
    EXPECT_EQ(s.get("n"), "3");
    EXPECT_EQ(s.get("b"), "true");
    EXPECT_EQ(s.get("unknown"), "");
    std::filesystem::remove(path);
}

TEST(SettingsTest, BadFilesChangeNothing) {
    // A file nested 32,000 deep (crashed the start-up while it was parsed).
    std::string deep = R"({"versionUrlAndroid": "x", "n": )" + std::string(32000, '[') + std::string(32000, ']') + "}";
    // Several cases put a good versionUrlAndroid before the bad part, so a loader that stored keys
    // while still reading would leave "x" behind and fail the check on the old URL.
    const std::string bad[] = {"", "not json", "[\"a\"]", "\"text\"", R"({"versionUrlAndroid": "x", "nested": {"a": 1}})",
                               R"({"versionUrlAndroid": "x", "list": []})", R"({"versionUrlAndroid": null})",
                               R"({"versionUrlAndroid": "x")", deep};
    for (const auto& bytes : bad) {
        // Fresh settings for each case, so a value leaked by one cannot affect the next.
        auto s = defaults();
        auto path = writeTemp(bytes);
        EXPECT_FALSE(s.loadFile(path)) << bytes.substr(0, 80);
        EXPECT_EQ(s.get("versionUrlAndroid"), "https://a.example/v.json") << bytes.substr(0, 80);
        std::filesystem::remove(path);
    }
    auto s = defaults();
    EXPECT_FALSE(s.loadFile("/nonexistent/otipele-settings.json"));
    EXPECT_FALSE(s.loadFile("/tmp"));  // a directory
}

TEST(SettingsTest, AddDefaultsKeepsValuesAlreadySet) {
    engine::Settings s;
    s.set("storeIdAndroid", "from.file");
    // One key is already set and one is new: only the new one takes its default.
    s.addDefaults({{"storeIdAndroid", "built.in"}, {"storeIdIos", "123"}});
    EXPECT_EQ(s.get("storeIdAndroid"), "from.file");
    EXPECT_EQ(s.get("storeIdIos"), "123");
}

TEST(SettingsTest, TheRendererChoiceIsOneOfThreeAndAutoByDefault) {
    // Names match exactly, case included: "GPU" gives "auto", as do the empty string and unknown
    // names.
    const std::pair<const char*, const char*> cases[] = {
        {"gpu", "gpu"}, {"software", "software"}, {"auto", "auto"}, {"", "auto"}, {"GPU", "auto"}, {"vulkan", "auto"}};
    for (auto [given, chosen] : cases) EXPECT_EQ(engine::Settings::rendererChoice(given), chosen) << given;
}

}  // namespace
