/*
 * Keeps the screen factories in one map that registrations fill and make() reads. An id without an
 * entry still yields a usable screen.
 */
#include "MainP/ScreenRegistry.h"

#include <map>

#include "MainP/Game.h"
#include "states/EmptyScreen.h"

namespace {
std::map<int, ScreenRegistry::Factory>& factories() {
    // Built on first use, because add() runs from static initialisers of other source files, whose
    // order is not fixed.
    static std::map<int, ScreenRegistry::Factory> f;
    return f;
}
}  // namespace

bool ScreenRegistry::add(int id, Factory make) {
    // A second registration of an id replaces the first.
    factories()[id] = std::move(make);
    return true;
}

bool ScreenRegistry::has(int id) { return factories().count(id) != 0; }

ScreenRegistry::Made ScreenRegistry::make(int id, Game& game) {
    auto it = factories().find(id);
    if (it != factories().end()) return it->second(game);
    auto* s = new EmptyScreen(game, id);
    return {s, s};
}

std::vector<int> ScreenRegistry::emptyIds() {
    std::vector<int> ids;
    for (int id = 0; id < Game::kScreenCount; ++id)
        if (id != Game::MAP && id != Game::MENU_STATE && !has(id)) ids.push_back(id);
    return ids;
}
