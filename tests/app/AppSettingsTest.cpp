// The app's settings: defaults under a settings file, and addresses formed from identifiers.
#include "MainP/AppSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Settings start empty here, so install alone must supply each value that is read. The loop asks
// for both platforms, false for Android and true for iOS. Searching with rfind from position 0 can
// match only at the start, so a result of 0 means the address begins with https.
TEST(AppSettings, DefaultsNameEveryAddressAndIdentifier) {
    engine::Settings s;
    AppSettings::install(s);
    for (bool ios : {false, true}) {
        EXPECT_EQ(AppSettings::versionUrl(s, ios).rfind("https://", 0), 0u);
        EXPECT_FALSE(AppSettings::storeId(s, ios).empty());
        EXPECT_EQ(AppSettings::storePage(s, ios).rfind("https://", 0), 0u);
    }
    EXPECT_NE(AppSettings::versionUrl(s, false), AppSettings::versionUrl(s, true));
    EXPECT_EQ(AppSettings::storePage(s, false), "https://play.google.com/store/apps/details?id=" + AppSettings::storeId(s, false));
    EXPECT_EQ(AppSettings::storePage(s, true), "https://apps.apple.com/app/id" + AppSettings::storeId(s, true));
    EXPECT_EQ(AppSettings::shareLinkPlayStore(s), AppSettings::storePage(s, false));
    EXPECT_EQ(AppSettings::shareLinkAppStore(s), AppSettings::storePage(s, true));

    // Four different siblings, none of them this app, each with all three addresses.
    std::set<std::string> launches, pages, appStore;
    for (int i = 0; i < kSiblingCount; ++i) {
        const auto sib = Sibling(i);
        const std::string pkg = s.get(AppSettings::prefix(sib) + AppSettings::kPackageSuffix);
        EXPECT_FALSE(pkg.empty());
        EXPECT_NE(pkg, AppSettings::storeId(s, false));
        const std::string launch = AppSettings::siblingLaunch(s, sib);
        // The closing semicolon is part of the search, so a longer package name that merely begins
        // with this one does not match.
        EXPECT_NE(launch.find("package=" + pkg + ";"), std::string::npos) << launch;
        EXPECT_NE(launch.find("android.intent.action.MAIN"), std::string::npos) << launch;
        EXPECT_EQ(AppSettings::siblingPlayStore(s, sib), "https://play.google.com/store/apps/details?id=" + pkg);
        EXPECT_EQ(AppSettings::siblingAppStore(s, sib).rfind("https://apps.apple.com/", 0), 0u);
        launches.insert(launch);
        pages.insert(AppSettings::siblingPlayStore(s, sib));
        appStore.insert(AppSettings::siblingAppStore(s, sib));
    }
    // A set drops duplicates, so a size of four proves that no two siblings share an address. Two
    // siblings pointing at the same page would give three.
    EXPECT_EQ(launches.size(), 4u);
    EXPECT_EQ(pages.size(), 4u);
    EXPECT_EQ(appStore.size(), 4u);
    EXPECT_EQ(s.get(AppSettings::kRenderer), "auto");
}

TEST(AppSettings, AFileLoadedFirstWinsAndFormedAddressesFollowIt) {
    char tmpl[] = "/tmp/otipele-appsettings-XXXXXX";
    // mkstemp creates the file and writes its real name over the X's in tmpl, which is why tmpl is
    // a writable array. The descriptor is closed at once because the file is written by name
    // below.
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadFile reads it.
    std::ofstream(tmpl) << R"({"versionUrlAndroid": "http://127.0.0.1:9/v.json", "memoryPackage": "org.example.cards",
                               "toddlerLaunch": "toddler://start", "storeIdAndroid": "org.example.letters"})";
    engine::Settings s;
    ASSERT_TRUE(s.loadFile(tmpl));  // as the platform does before the game starts
    // install runs on settings that already hold the file's four keys and must fill in only those
    // still absent. If it overwrote them, the expectations below would see defaults.
    AppSettings::install(s);
    std::filesystem::remove(tmpl);

    EXPECT_EQ(AppSettings::versionUrl(s, false), "http://127.0.0.1:9/v.json");
    // The file names no iOS version address, so this one still comes from the defaults.
    EXPECT_EQ(AppSettings::versionUrl(s, true), AppSettings::defaults().at(AppSettings::kVersionUrlIos));
    EXPECT_EQ(AppSettings::siblingPlayStore(s, Sibling::Memory),
              "https://play.google.com/store/apps/details?id=org.example.cards");
    // The one memoryPackage key feeds both the store page and the launch address, so changing the
    // package moves the two together.
    EXPECT_NE(AppSettings::siblingLaunch(s, Sibling::Memory).find("package=org.example.cards;"), std::string::npos);
    // A launch address given in the file is used whole, in place of one formed from the package.
    EXPECT_EQ(AppSettings::siblingLaunch(s, Sibling::Toddler), "toddler://start");
    EXPECT_EQ(AppSettings::storePage(s, false), "https://play.google.com/store/apps/details?id=org.example.letters");
    EXPECT_EQ(AppSettings::shareLinkPlayStore(s), "https://play.google.com/store/apps/details?id=org.example.letters");
}

}  // namespace
