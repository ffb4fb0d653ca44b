/*
 * Keeps the screens' cards in one list shared by the whole process, filled by registrations that
 * may run before main() and walked from the front by the lookups. A card with a factory belongs to
 * a screen made per entry, one without to a kept screen. Adding never rejects a card;
 * contradictions stay in the list until problems() is asked to report them.
 */
#include "MainP/ScreenRegistry.h"

#include <algorithm>
#include <map>

namespace {

struct Entry {
    ScreenCard card;
    ScreenRegistry::Factory make;  // empty for a kept screen
};

// The list is built on the first call, so a registration running during static initialisation
// finds it ready whatever order the files are initialised in.
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}

// With two cards for one id the earlier one answers. The pointer leads into the vector, so a later
// add() or the end of a Scoped can leave it dangling.
const Entry* entryOf(int id) {
    for (const auto& e : entries())
        if (e.card.id == id) return &e;
    return nullptr;
}

}  // namespace

bool ScreenRegistry::add(const ScreenCard& card, Factory make) {
    // A second card for an id is kept too, so that problems() can name it.
    entries().push_back({card, std::move(make)});
    // The constant result lets a registration be written as the initialiser of a namespace-scope
    // constant.
    return true;
}

bool ScreenRegistry::addKept(const ScreenCard& card) { return add(card, {}); }

const ScreenCard* ScreenRegistry::find(int id) {
    const Entry* e = entryOf(id);
    return e ? &e->card : nullptr;
}

const ScreenCard& ScreenRegistry::of(int id) {
    static const ScreenCard none;
    const ScreenCard* card = find(id);
    return card ? *card : none;
}

int ScreenRegistry::forMenuButton(const std::string& picture) {
    // The null check comes first because comparing a std::string with a null pointer is undefined.
    for (const auto& e : entries())
        if (e.card.menuButton && picture == e.card.menuButton) return e.card.id;
    return -1;
}

ScreenRegistry::Made ScreenRegistry::make(int id, Game& game) {
    const Entry* e = entryOf(id);
    return e && e->make ? e->make(game) : Made{};
}

int ScreenRegistry::highestId() {
    int highest = -1;
    for (const auto& e : entries()) highest = std::max(highest, e.card.id);
    return highest;
}

std::vector<int> ScreenRegistry::perEntryIds() {
    std::vector<int> ids;
    for (const auto& e : entries())
        if (e.make) ids.push_back(e.card.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Cards with ids 0, 2 and 2 give "two screen cards for screen 2" and "screen 1 has no card".
// Comparing the count with exactly 2 keeps a third card from repeating the line, and a negative id
// is reported without being counted.
std::vector<std::string> ScreenRegistry::problems(const std::vector<ScreenCard>& cards,
                                                  const std::vector<std::string>& menuButtons) {
    std::vector<std::string> found;
    std::map<int, int> perId;
    int highest = -1;
    for (const auto& c : cards) {
        if (c.id < 0) found.push_back("a screen card has no id");
        else if (++perId[c.id] == 2) found.push_back("two screen cards for screen " + std::to_string(c.id));
        highest = std::max(highest, c.id);
    }
    // Stops short of the highest id, which has a card by definition.
    for (int id = 0; id < highest; ++id)
        if (!perId.count(id)) found.push_back("screen " + std::to_string(id) + " has no card");
    for (const auto& button : menuButtons) {
        const bool named = std::any_of(cards.begin(), cards.end(),
                                       [&](const ScreenCard& c) { return c.menuButton && button == c.menuButton; });
        if (!named) found.push_back("the menu button " + button + " leads to no screen card");
    }
    for (const auto& c : cards)
        if (c.menuButton && std::find(menuButtons.begin(), menuButtons.end(), c.menuButton) == menuButtons.end())
            found.push_back("the menu has no place for " + std::string(c.menuButton) + " of screen " +
                            std::to_string(c.id));
    return found;
}

std::vector<std::string> ScreenRegistry::problems(const std::vector<std::string>& menuButtons) {
    std::vector<ScreenCard> cards;
    for (const auto& e : entries()) cards.push_back(e.card);
    return problems(cards, menuButtons);
}

ScreenRegistry::Scoped::Scoped(const ScreenCard& card, Factory make) : id_(card.id) { add(card, std::move(make)); }

ScreenRegistry::Scoped::~Scoped() {
    auto& e = entries();
    // The last card of the id is the one this scope added.
    for (auto it = e.rbegin(); it != e.rend(); ++it)
        if (it->card.id == id_) {
            // A reverse iterator's base() lies one element past the one it shows, so stepping on
            // first gives the forward iterator of this very card.
            e.erase(std::next(it).base());
            return;
        }
}
