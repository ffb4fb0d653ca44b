/*
 * Drives what parents meet outside the games, using Game for alerts and closing and the engine for
 * services. Alert buttons lead into the gate, and only its continuation opens a page, shares or
 * launches a sibling. Two pieces of state steer the flow: firstExit with allowclosetheapp decides
 * what the back key does next, and the trying_ and installed_ flags link a launch to the app going
 * to the background. The constructor fills in the settings that the other methods read, so it has
 * to run before the platform services are set up.
 */
#include "MainP/ExitFlow.h"

#include "MainP/DialogRules.h"
#include "MainP/Game.h"

namespace {

// Upgrade offer.
constexpr const char* kUpgradeTitle = "גרסה חדשה!";
constexpr const char* kUpgradeMessage = "קיימת גרסה חדשה, מוזמנים להוריד כעת";
constexpr const char* kUpgradeNo = "לא, תודה";
constexpr const char* kUpgradeYes = "הורד";

// Rating prompt.
constexpr const char* kRatingTitle = "אנחנו אוהבים אותך";
constexpr const char* kRatingMessage = "אם אתם אוהבים את אותיפלא לכיתה א, נשמח מאוד אם תדרגו אותנו.";
constexpr const char* kRatingRate = "דרגו כעת";
constexpr const char* kRatingNever = "אל תשאל שוב";
constexpr const char* kRatingLater = "בפעם אחרת";

// Sharing.
constexpr const char* kShareText = "משחקי זיכרון לילדים בעברית \n\n";

// Share prompt on the first back key.
constexpr const char* kSharePromptTitle = "ואהבת לרעך כמוך";
constexpr const char* kSharePromptMessage =
    "אם אתם אוהבים את אותיפלא, עזרו לחבריכם למצוא אותנו. הם יוקירו לכם תודה ואנחנו נוכל לבנות עוד ועוד משחקים "
    "חינמיים עבורכם.";
constexpr const char* kSharePromptClose = "סגור";
constexpr const char* kSharePromptShare = "שתף";

// Promotion.
constexpr const char* kPromotionTitle = "אותיפלא";
constexpr const char* kPromotionBye = "להתראות בקרוב";
constexpr const char* kPromotionGet = "להורדה בחינם";

// The default case carries the toddler text, so a newly promoted sibling needs its own case here
// or it would be advertised with the wrong words.
const char* promotionMessage(Sibling s) {
    switch (s) {
        case Sibling::Memory: return "מוזמנים להוריד בחינם את האפליקציה החדשה שלנו לפיתוח הזיכרון לילדים";
        case Sibling::Thinking: return "מוזמנים להוריד בחינם את האפליקציה שלנו משחקי חשיבה לילדים";
        default: return "מוזמנים להוריד בחינם את האפליקציה החדשה שלנו משחקי פעוטות";
    }
}

}  // namespace

// gate is declared before game_ and so is initialised first; it takes the engine from the
// parameter because game_ is not bound yet.
ExitFlow::ExitFlow(Game& game) : gate(game.engine), game_(game) {
    auto& settings = game_.engine.settings;
    // The platform merges a --config file into the settings before the game starts; merging it
    // again keeps that true when a host does not.
    if (!game_.engine.options.configFile.empty()) settings.loadFile(game_.engine.options.configFile);
    AppSettings::install(settings);
}

void ExitFlow::giveRatingStoreId() {
    game_.engine.rating.setStoreId(AppSettings::storeId(game_.engine.settings, game_.ios));
}

void ExitFlow::setUpRating() {
    auto& rating = game_.engine.rating;
    rating.setPrompt({AppSettings::storeId(game_.engine.settings, game_.ios), kRatingTitle, kRatingMessage, kRatingRate,
                      kRatingNever, kRatingLater});
    rating.setGate([this](std::function<void()> then) { gate.ask(std::move(then)); });
    // Comes last, so whatever counting the launch sets off finds the texts and the gate already in
    // place.
    rating.reportLaunch();
}

void ExitFlow::startVersionCheck() {
    if (!AppSettings::versionCheck(game_.engine.settings)) return;
    const std::string url = AppSettings::versionUrl(game_.engine.settings, game_.ios);
    if (url.empty()) return;
    game_.engine.http.get(url, {{"Content-Type", "application/json"}},
                          life_.bind<engine::HttpResult>([this](engine::HttpResult r) { onVersionDocument(r); }));
}

void ExitFlow::onVersionDocument(const engine::HttpResult& r) {
    // Counted before any check, so failed and unreadable answers are included.
    ++versionAnswers;
    // Only a successful answer carries the document; an error page is not a version.
    if (!r.ok || r.status < 200 || r.status > 299) return;
    auto published = DialogRules::publishedVersion(r.body);
    if (!published) return;
    // Kept even when it is not newer, so the field shows the last version read, whether or not an
    // upgrade was offered.
    publishedVersion = *published;
    if (!DialogRules::publishedIsNewer(publishedVersion, game_.engine.appVersion())) return;
    // The empty first action means declining just closes the alert, and the app goes on.
    game_.showAlertWithOptions(kUpgradeTitle, kUpgradeMessage, kUpgradeNo, {}, kUpgradeYes, [this] {
        gate.ask(life_.bind<>([this] {
            game_.engine.urls.open(AppSettings::storePage(game_.engine.settings, game_.ios));
            game_.closeApp();
        }));
    });
}

void ExitFlow::shareUsN(std::function<void()> then) {
    gate.ask(life_.bind<>([this, then = std::move(then)] {
        const auto& s = game_.engine.settings;
        engine::ShareRequest r;
        r.text = kShareText;
        r.link = AppSettings::storeLinksText(s);
        game_.engine.share.share(r, [](bool) {});
        // Runs right after the sheet is requested, so a sheet closed without sharing still counts
        // as shared for the caller.
        if (then) then();
    }));
}

void ExitFlow::launchSibling(Sibling s) {
    gate.ask(life_.bind<>([this, s] { launchNow(s); }));
}

void ExitFlow::launchNow(Sibling s) {
    auto& e = game_.engine;
    if (game_.ios) {
        e.urls.open(AppSettings::siblingAppStore(e.settings, s));
        return;
    }
    const size_t i = size_t(s);
    e.timers.after(kLaunchFallbackMs, life_, [this, s, i] {
        // installed_ is never set back to false, so once a launch has succeeded, later launches of
        // that sibling skip the store page for the rest of the run.
        if (installed_[i]) return;
        // Cleared before the store opens: the store sends this app to the background too, and
        // onDeactivate would otherwise record the missing sibling as installed.
        trying_[i] = false;
        game_.engine.urls.open(AppSettings::siblingPlayStore(game_.engine.settings, s));
    });
    // Set before the address is opened, so that a move to the background caused by the opening
    // finds the flag up.
    trying_[i] = true;
    // A refusal (not installed, nothing to open it with) is left to the fallback timer.
    (void)e.urls.open(AppSettings::siblingLaunch(e.settings, s));
}

void ExitFlow::onBackKeyOnMap() {
    if (firstExit) {
        // Until sharing has been requested, each back key shows this prompt again, and its close
        // button ends the app. After sharing, allowclosetheapp is 0, so the next back key shows a
        // promotion and raises it to 1, and the one after that closes the app.
        game_.showAlertWithOptions(kSharePromptTitle, kSharePromptMessage, kSharePromptClose, [this] { game_.closeApp(); },
                                   kSharePromptShare, [this] { shareUsN([this] { firstExit = false; }); });
    } else if (allowclosetheapp > 0) {
        game_.closeApp();
    } else {
        showPromotion();
        ++allowclosetheapp;
    }
}

void ExitFlow::onActivate() {
    // Returning to the app after sharing, for instance from the app shared to, brings the
    // promotion without a back key. It uses the same counter, so the back key then closes the app
    // instead of showing a second one.
    if (!firstExit && allowclosetheapp == 0) {
        showPromotion();
        ++allowclosetheapp;
    }
}

void ExitFlow::onDeactivate() {
    // A sibling being launched that sends this app to the background has started: it is installed.
    for (int i = 0; i < kSiblingCount; ++i)
        if (trying_[i]) installed_[i] = true;
}

void ExitFlow::showPromotion() {
    // Drawn once and captured by value, so the message and the download button refer to the same
    // sibling.
    const Sibling s = DialogRules::drawPromotion([this] { return game_.rnd(); });
    game_.showAlertWithOptions(kPromotionTitle, promotionMessage(s), kPromotionBye, [this] { game_.closeApp(); },
                               kPromotionGet, [this, s] { launchSibling(s); });
}
