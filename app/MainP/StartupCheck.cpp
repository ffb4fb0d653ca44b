/*
 * Decides whether the game may start, going from the cheap, general conditions to the single
 * files: the screens' cards, the data folder, the asset tree, then each needed asset in turn. The
 * first problem ends the search and carries two texts, one for standard error and one for the
 * alert. Reporting is a separate step, which runs the platform's loop only when an alert can be
 * shown.
 */
#include "MainP/StartupCheck.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "MainP/ScreenRegistry.h"
#include "engine/Mp3Decoder.h"
#include "engine/PictureSize.h"
#include "engine/Platform.h"
#include "engine/RecordStore.h"
#include "engine/Texture.h"
#include "managers/PlayGenericSound.h"
#include "states/Menu.h"

namespace {

constexpr const char* kFonts[] = {"NumbersForMapsLevels", "NumbersForMapCoin", "fontForTitles", "fontforSecondaryTitle"};
// The map pictures are numbered from 1, so map1.png to map13.png are required.
constexpr int kMaps = 13;

// Builds both texts from one path, so the line and the alert name the same file; only the line
// tells missing from damaged.
StartupCheck::Problem fileProblem(const std::string& path, const char* what) {
    return {path + " " + what, "הקובץ " + path + " חסר או פגום. יש להתקין את המשחק מחדש."};
}

// The picture's size when it is there, a PNG within the size cap and whole.
std::optional<engine::PictureSize> picture(engine::AssetLoader& assets, const std::string& path,
                                           std::optional<StartupCheck::Problem>& problem) {
    // An empty result always comes with problem filled in, which pair() relies on when it returns
    // problem unread.
    std::string bytes;
    if (!assets.exists(path)) {
        problem = fileProblem(path, "is missing");
        return std::nullopt;
    }
    // A file that cannot be read ends up like one whose header is not recognised: no size, hence
    // damaged. The size limits are tested before pngIntact() goes through the bytes, so an
    // oversized picture is refused early.
    auto size = assets.readFile(path, bytes) ? engine::probePicture(bytes) : std::nullopt;
    if (!size || size->format != engine::PictureSize::Format::Png || size->width > engine::kMaxPictureSide ||
        size->height > engine::kMaxPictureSide || !engine::pngIntact(bytes)) {
        problem = fileProblem(path, "is damaged");
        return std::nullopt;
    }
    return size;
}

// A font's or an atlas's picture and descriptor, the descriptor read against the picture's size.
std::optional<StartupCheck::Problem> pair(engine::AssetLoader& assets, const std::string& stem, bool font) {
    std::optional<StartupCheck::Problem> problem;
    const auto size = picture(assets, stem + ".png", problem);
    if (!size) return problem;
    const std::string descriptor = stem + (font ? ".fnt" : ".xml");
    std::string text;
    if (!assets.exists(descriptor)) return fileProblem(descriptor, "is missing");
    // The parsers want a texture, so they get one made from the width and height alone; the
    // picture's pixels are not handed over.
    auto stand = std::make_shared<engine::Texture>(size->width, size->height);
    // The same parsers that build fonts and atlases judge the descriptor here, and text they
    // reject counts as damaged.
    const bool ok = assets.readFile(descriptor, text) &&
                    (font ? engine::BitmapFont::fromXml(stand, text).has_value()
                          : engine::TextureAtlas::fromXml(stand, text).has_value());
    if (!ok) return fileProblem(descriptor, "is damaged");
    return std::nullopt;
}

}  // namespace

// The order decides which file is named when several are bad: splash, fonts, shared atlas, maps,
// sounds. Font and atlas paths carry no ending because pair() adds .png and then .fnt or .xml.
std::vector<StartupCheck::Need> StartupCheck::needs() {
    std::vector<Need> n{{"GeneralAssets/LoadingScreen.png", Kind::Picture}};
    for (const char* f : kFonts) n.push_back({std::string("GeneralAssets/fonts/") + f, Kind::Font});
    n.push_back({"GeneralAssets/General", Kind::Atlas});
    for (int m = 1; m <= kMaps; ++m) n.push_back({"GeneralAssets/maps/map" + std::to_string(m) + ".png", Kind::Picture});
    for (const auto& s : PlayGenericSound::builtInNames()) n.push_back({PlayGenericSound::pathOf(s), Kind::Sound});
    return n;
}

// A negative id means that no screen was asked for and passes. With 16 as the highest registered
// id, 17 gives "--screen expects a screen id 0 to 16, got '17'".
std::string StartupCheck::screenOption(int id) {
    if (id < 0 || ScreenRegistry::find(id)) return "";
    return "--screen expects a screen id 0 to " + std::to_string(ScreenRegistry::highestId()) + ", got '" +
           std::to_string(id) + "'";
}

std::optional<StartupCheck::Problem> StartupCheck::run(engine::Engine& engine) {
    // Needs the screens' registrations to have run already. Only the first disagreement is
    // reported, even when there are more.
    if (const auto cards = ScreenRegistry::problems(Menu::buttonPictures()); !cards.empty())
        return Problem{"the screens' cards disagree: " + cards.front(), "המשחק נבנה עם טעות. יש להתקין את המשחק מחדש."};

    const std::string data = engine.dataDirectory();
    // An empty text from the store means that the folder is acceptable; otherwise the text itself
    // becomes the line.
    if (const std::string why = engine::RecordStore(data).problem(); !why.empty())
        return Problem{why, "לא ניתן לשמור את ההתקדמות: תיקיית הנתונים " + data + " פתוחה לכתיבה גם למשתמשים אחרים."};
    // A record the game may not open would read as missing and be written over with a default.
    if (const std::string locked = engine::RecordStore::lockedRecord(data); !locked.empty())
        return Problem{"the stored file '" + locked + "' cannot be opened (no permission)",
                       "לא ניתן לקרוא את ההתקדמות השמורה: אין הרשאה לפתוח את הקובץ " + locked + "."};

    auto& assets = engine.assets;
    const std::string tree = assets.resolve("GeneralAssets");
    // With an error code passed in, is_directory() answers false on a failure instead of throwing.
    // Checking the folder first gives one message about the whole tree rather than one about the
    // splash.
    std::error_code ec;
    if (!std::filesystem::is_directory(tree, ec))
        return Problem{"no asset tree at '" + tree + "'", "קבצי המשחק לא נמצאו ב-" + tree + ". יש להתקין את המשחק מחדש."};

    for (const auto& need : needs()) {
        std::optional<Problem> problem;
        switch (need.kind) {
            // The returned size is not needed here; a failure arrives through problem.
            case Kind::Picture: picture(assets, need.path, problem); break;
            case Kind::Font: problem = pair(assets, need.path, true); break;
            case Kind::Atlas: problem = pair(assets, need.path, false); break;
            case Kind::Sound:
                if (!assets.exists(need.path)) problem = fileProblem(need.path, "is missing");
                else if (engine::mp3Seconds(assets.resolve(need.path)) <= 0) problem = fileProblem(need.path, "is damaged");
                break;
        }
        if (problem) return problem;
    }
    return std::nullopt;
}

// The line goes out before anything else, so it is there even when no alert can be shown.
int StartupCheck::fail(engine::Platform& platform, const Problem& problem) {
    std::fprintf(stderr, "otipele: cannot start: %s\n", problem.line.c_str());
    engine::Engine& e = platform.engine();
    if (e.options.headless || !e.alerts.supported()) return kExitCode;
    // The callback may hold the engine by reference because run() below blocks in this function
    // while the alert is up. Closing the alert quits the loop, and the exit code is the same on
    // every path.
    e.alerts.show({"המשחק לא יכול להיפתח", problem.alert, {"אישור"}}, [&e](int) { e.quit(kExitCode); });
    platform.run();  // until the alert is closed (or the window)
    return kExitCode;
}
