/*
 * Holds a table indexed by screen id, built at compile time, and hands out references into it. The
 * references stay valid for the whole run, so callers may keep them.
 */
#include "MainP/ScreenTraits.h"

#include <array>

#include "MainP/Game.h"

namespace {

using Home = ScreenTraits::Home;

// Each row is stored at its own id, so the order of the calls does not matter. An id left without
// a row would keep the zeroed values: no loop, not dimmed, no coins, and Home::Menu as the first
// enumerator.
constexpr std::array<ScreenTraits, Game::kScreenCount> kTraits = [] {
    std::array<ScreenTraits, Game::kScreenCount> t{};
    auto row = [&t](int id, const char* loop, bool dimmed, bool pays, Home home) { t[size_t(id)] = {loop, dimmed, pays, home}; };
    row(Game::MENU_STATE, "backSound", false, false, Home::None);
    row(Game::READlETTERS, "footBall/footBallBack", true, true, Home::Menu);
    row(Game::MAZE, "Maze/back", true, true, Home::Menu);
    row(Game::ICE, "Ice/pingiBack", true, true, Home::Menu);
    row(Game::UNDERWATER, "underWater/backGround", true, true, Home::Menu);
    row(Game::GREETINGCARD, "backSound", false, false, Home::Map);
    row(Game::BREAKINGBREAKS, "breakingBreaks/back", true, true, Home::Menu);
    row(Game::MAP, "backSound", false, false, Home::None);
    // Pays coins although it has neither a loop nor dimming; the columns are independent.
    row(Game::MONSTERS, nullptr, false, true, Home::Menu);
    row(Game::SALAT, "Salat/backGround", false, true, Home::Menu);
    row(Game::SENTENCES, "sentences/sentencesBack", false, true, Home::Menu);
    row(Game::SCREENPARENTS, nullptr, false, false, Home::Map);
    row(Game::STAMPS, "stamps/backStamps", false, false, Home::Map);
    row(Game::SLIDEPUZZLE, nullptr, false, false, Home::Menu);
    row(Game::AA2048, nullptr, false, false, Home::Menu);
    row(Game::PEGSOLITARE, nullptr, false, false, Home::Menu);
    row(Game::HANOI, nullptr, false, false, Home::Menu);
    return t;
}();

constexpr ScreenTraits kUnknown{nullptr, false, false, Home::Menu};

}  // namespace

const ScreenTraits& ScreenTraits::of(int id) {
    // The range is tested before the cast, since a negative id would become a huge index.
    return id >= 0 && id < Game::kScreenCount ? kTraits[size_t(id)] : kUnknown;
}
