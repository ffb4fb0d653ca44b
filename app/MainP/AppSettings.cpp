/*
 * Builds the table of built-in settings and turns the merged settings into addresses and switches.
 * Plain getters return the stored value, while the page, share-link and launch getters go through
 * orElse, which prefers an explicit setting and otherwise forms the address from the identifier
 * stored at that moment. Nothing is cached, so each call reads the settings afresh. install has to
 * come before the getters, or the built-in identifiers are not there to form addresses from.
 */
#include "MainP/AppSettings.h"

namespace {

// Our own identifiers. The App Store numbers are placeholders until the apps are published there.
constexpr const char* kPackage = "org.otipele.kita1";
constexpr const char* kAppStoreNumber = "6740010001";

struct SiblingIds {
    Sibling role;
    const char* package;
    const char* appStoreNumber;
};
constexpr SiblingIds kSiblings[] = {
    {Sibling::Memory, "org.otipele.zikaron", "6740010002"},
    {Sibling::Thinking, "org.otipele.hashiva", "6740010003"},
    {Sibling::Toddler, "org.otipele.peutot", "6740010004"},
    {Sibling::WordSquare, "org.otipele.tashbets", "6740010005"},
};

// An empty value counts as not set, so a settings file cannot blank out a formed address by giving
// an empty text.
std::string orElse(const engine::Settings& s, const std::string& key, const std::string& formed) {
    std::string v = s.get(key);
    return v.empty() ? formed : v;
}

}  // namespace

std::map<std::string, std::string> AppSettings::defaults() {
    std::map<std::string, std::string> d = {
        {kVersionUrlAndroid, "https://config.otipele.org/version/android.json"},
        {kVersionUrlIos, "https://config.otipele.org/version/ios.json"},
        {kStoreIdAndroid, kPackage},
        {kStoreIdIos, kAppStoreNumber},
        {kRenderer, "auto"},
        {kParentalGate, "on"},
        {kVersionCheck, "off"},
    };
    // Keys are role prefix plus suffix, so Memory yields "memoryPackage" and "memoryAppStore". The
    // launch and Play store keys get no default here, because one would win in orElse and hide the
    // address formed from a changed package name.
    for (const auto& s : kSiblings) {
        d[prefix(s.role) + kPackageSuffix] = s.package;
        d[prefix(s.role) + kAppStoreSuffix] = appStorePageFor(s.appStoreNumber);
    }
    return d;
}

void AppSettings::install(engine::Settings& settings) { settings.addDefaults(defaults()); }

bool AppSettings::parentalGate(const engine::Settings& s) {
    const std::string v = s.get(kParentalGate);
    // Only these four exact lower-case words switch the question off; an empty value or "OFF"
    // leaves it on.
    return !(v == "off" || v == "false" || v == "no" || v == "0");
}

bool AppSettings::versionCheck(const engine::Settings& s) {
    const std::string v = s.get(kVersionCheck);
    // The opposite leaning to parentalGate: anything but these four exact words, such as "ON" or
    // an empty value, means no check.
    return v == "on" || v == "true" || v == "yes" || v == "1";
}

std::string AppSettings::versionUrl(const engine::Settings& s, bool ios) {
    return s.get(ios ? kVersionUrlIos : kVersionUrlAndroid);
}

std::string AppSettings::storeId(const engine::Settings& s, bool ios) {
    return s.get(ios ? kStoreIdIos : kStoreIdAndroid);
}

std::string AppSettings::storePage(const engine::Settings& s, bool ios) {
    return ios ? orElse(s, kStorePageIos, appStorePageFor(s.get(kStoreIdIos)))
               : orElse(s, kStorePageAndroid, playStorePageFor(s.get(kStoreIdAndroid)));
}

std::string AppSettings::shareLinkAppStore(const engine::Settings& s) {
    return orElse(s, kShareLinkAppStore, appStorePageFor(s.get(kStoreIdIos)));
}

std::string AppSettings::shareLinkPlayStore(const engine::Settings& s) {
    return orElse(s, kShareLinkPlayStore, playStorePageFor(s.get(kStoreIdAndroid)));
}

std::string AppSettings::siblingLaunch(const engine::Settings& s, Sibling sibling) {
    return orElse(s, prefix(sibling) + kLaunchSuffix, launchAddressFor(s.get(prefix(sibling) + kPackageSuffix)));
}

std::string AppSettings::siblingPlayStore(const engine::Settings& s, Sibling sibling) {
    return orElse(s, prefix(sibling) + kPlayStoreSuffix, playStorePageFor(s.get(prefix(sibling) + kPackageSuffix)));
}

std::string AppSettings::siblingAppStore(const engine::Settings& s, Sibling sibling) {
    // Read without orElse, since the default already holds the whole page address: an override
    // must be a full address, not just the number.
    return s.get(prefix(sibling) + kAppStoreSuffix);
}

std::string AppSettings::prefix(Sibling s) {
    switch (s) {
        case Sibling::Memory: return "memory";
        case Sibling::Thinking: return "thinking";
        case Sibling::Toddler: return "toddler";
        case Sibling::WordSquare: return "wordSquare";
    }
    // Reached only by a value outside the enum, for example from a cast.
    return "memory";
}

std::string AppSettings::launchAddressFor(const std::string& package) {
    // Android reads the leading dot in "/.MainActivity" as relative to the package, so the
    // sibling's entry class must sit directly in the package named here.
    return "intent:#Intent;action=android.intent.action.MAIN;category=android.intent.category.LAUNCHER;package=" +
           package + ";component=" + package + "/.MainActivity;end";
}

std::string AppSettings::playStorePageFor(const std::string& package) {
    return "https://play.google.com/store/apps/details?id=" + package;
}

std::string AppSettings::appStorePageFor(const std::string& number) { return "https://apps.apple.com/app/id" + number; }

std::string AppSettings::storeLinksText(const engine::Settings& s) {
    return "App Store:\n" + shareLinkAppStore(s) + "\n\nGoogle Play:\n" + shareLinkPlayStore(s);
}
