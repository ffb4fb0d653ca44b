// The parents' side of the shell: the version check, the rating prompt, sharing, the sibling-app
// launches, and the back-key exit flow on the map with its promotion of a sibling app. Owned by
// Game for the whole process; everything runs on the main thread, late completions (the version
// answer, the launch fallback timer) are bound to this object's lifetime.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "MainP/AppSettings.h"
#include "MainP/ParentalGate.h"
#include "engine/Lifetime.h"
#include "engine/Services.h"

class Game;

class ExitFlow {
public:
    // Puts the app's settings defaults under the ones a --config file gave.
    explicit ExitFlow(Game& game);

    // Start-up: the rating service gets this app's store identifier; once the shared atlas is
    // ready the prompt gets its texts and the launch is counted.
    void giveRatingStoreId();
    void setUpRating();

    // One GET of the version document; a newer published version offers the upgrade. Every
    // failure (no answer, an error status, a body that is not JSON) changes nothing.
    void startVersionCheck();

    // The share sheet with the app's text and its two store links, behind the grown-ups' question;
    // its outcome is not observed. then() runs once the sheet was asked for.
    void shareUsN(std::function<void()> then = {});

    // Sibling-app launches, behind the grown-ups' question. iOS: the App Store page. Android: the launch address, and 500 ms later
    // the Play store page unless the app went to the background meanwhile (the sibling started).
    void launchSibling(Sibling s);
    void launchMemoryApp() { launchSibling(Sibling::Memory); }
    void launchThinkingApp() { launchSibling(Sibling::Thinking); }
    void launchToddlerApp() { launchSibling(Sibling::Toddler); }
    void launchWordSquareApp() { launchSibling(Sibling::WordSquare); }

    // The back key on the map: share prompt, then a promotion, then the app closes.
    void onBackKeyOnMap();
    // Life-cycle hooks, run first thing by the shell.
    void onActivate();
    void onDeactivate();

    // A promotion of the memory, thinking-games or toddler-games app.
    void showPromotion();

    // Exit-flow state (not stored).
    bool firstExit = true;      // the share prompt has not been answered with sharing
    int allowclosetheapp = 0;   // promotions shown; above 0 the back key closes the app
    std::string publishedVersion;
    int versionAnswers = 0;  // answers (or failures) of the version request received so far
    bool trying(Sibling s) const { return trying_[size_t(s)]; }
    bool installed(Sibling s) const { return installed_[size_t(s)]; }

    static constexpr double kLaunchFallbackMs = 500;

    // Everything that leaves the app asks it first.
    ParentalGate gate;

private:
    void onVersionDocument(const engine::HttpResult& r);
    void launchNow(Sibling s);

    Game& game_;
    engine::Lifetime life_;
    std::array<bool, kSiblingCount> trying_{};
    std::array<bool, kSiblingCount> installed_{};
};
