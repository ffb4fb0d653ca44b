// The app's addresses and identifiers: the names of its settings, their built-in values (a settings
// file given with --config overrides any of them), and the store and launch addresses of this app
// and of the four sibling apps formed from them. An address not set explicitly is formed from the
// identifier it belongs to, so a file that only changes a package name stays consistent.
#pragma once
#include <map>
#include <string>

#include "engine/Settings.h"

// The maker's other apps, by role.
enum class Sibling { Memory = 0, Thinking = 1, Toddler = 2, WordSquare = 3 };
constexpr int kSiblingCount = 4;

class AppSettings {
public:
    // Setting names.
    static constexpr const char* kVersionUrlAndroid = "versionUrlAndroid";
    static constexpr const char* kVersionUrlIos = "versionUrlIos";
    static constexpr const char* kStoreIdAndroid = "storeIdAndroid";  // package name
    static constexpr const char* kStoreIdIos = "storeIdIos";          // App Store number
    static constexpr const char* kStorePageAndroid = "storePageAndroid";
    static constexpr const char* kStorePageIos = "storePageIos";
    static constexpr const char* kShareLinkAppStore = "shareLinkAppStore";
    static constexpr const char* kShareLinkPlayStore = "shareLinkPlayStore";
    // "on": ask the version document at start and offer an upgrade (for a build that has its own
    // download page, named as its store page); "off" (the default): a desktop has no store to
    // upgrade from, so nothing is asked.
    static constexpr const char* kVersionCheck = "versionCheck";
    // auto, gpu or software (the platform reads it before the game starts).
    static constexpr const char* kRenderer = engine::Settings::kRenderer;
    // "on" (the default): a grown-ups' question before anything that leaves the app; "off" (also
    // "false", "no", "0") goes straight on.
    static constexpr const char* kParentalGate = "parentalGate";
    // Per sibling: the role prefix ("memory", "thinking", "toddler", "wordSquare") and one of these.
    static constexpr const char* kPackageSuffix = "Package";      // Android package name
    static constexpr const char* kLaunchSuffix = "Launch";        // Android launch address
    static constexpr const char* kPlayStoreSuffix = "PlayStore";  // Android store page
    static constexpr const char* kAppStoreSuffix = "AppStore";    // iOS App Store page

    static std::map<std::string, std::string> defaults();
    // Puts the defaults under whatever the settings already hold (a file loaded by the platform).
    static void install(engine::Settings& settings);

    static bool parentalGate(const engine::Settings& s);
    static bool versionCheck(const engine::Settings& s);
    static std::string versionUrl(const engine::Settings& s, bool ios);
    static std::string storeId(const engine::Settings& s, bool ios);
    static std::string storePage(const engine::Settings& s, bool ios);  // this app's, for the upgrade
    static std::string shareLinkAppStore(const engine::Settings& s);
    static std::string shareLinkPlayStore(const engine::Settings& s);
    // The store-links text every share carries: both stores' links, one under the other.
    static std::string storeLinksText(const engine::Settings& s);
    static std::string siblingLaunch(const engine::Settings& s, Sibling sibling);
    static std::string siblingPlayStore(const engine::Settings& s, Sibling sibling);
    static std::string siblingAppStore(const engine::Settings& s, Sibling sibling);

    static std::string prefix(Sibling s);
    // Android: the launch address names the package and its main entry point.
    static std::string launchAddressFor(const std::string& package);
    static std::string playStorePageFor(const std::string& package);
    static std::string appStorePageFor(const std::string& appStoreNumber);
};
