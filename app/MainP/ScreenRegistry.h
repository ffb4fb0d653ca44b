// One card per screen: its id, the loop behind it, whether the reward overlay dims it, where its
// home button and the back key lead, its button on the games menu and how it is made. Each
// screen's own file registers its card, so adding a screen touches no hub file:
//   const bool registered = ScreenRegistry::add<Salat>(
//       {.id = Game::SALAT, .backgroundLoop = "Salat/backGround", .menuButton = "gameSalat"});
// The map and the menu, kept for the whole run, register theirs with addKept(). Whether a screen
// pays coins is its class: a CoinGameScreen. A forgotten card or two cards for one id are found
// by problems(), which the start-up checks before the game starts.
#pragma once
#include <functional>
#include <string>
#include <vector>

class Game;
class Istate;
namespace engine { class Node; }

struct ScreenCard {
    enum class Home { Menu, Map, None };  // None: the map and the menu show no home button

    int id = -1;
    const char* backgroundLoop = nullptr;  // restarted on coming back to the foreground
    bool dimmedByOverlay = false;          // the screen fades to 0.6 while the reward overlay is up
    Home home = Home::Menu;
    const char* menuButton = nullptr;      // its button's picture on the games menu, if it has one
};

class ScreenRegistry {
public:
    // The made screen is both an Istate and the engine::Node that joins the scene.
    struct Made {
        Istate* state = nullptr;
        engine::Node* node = nullptr;
    };
    using Factory = std::function<Made(Game&)>;

    static bool add(const ScreenCard& card, Factory make);
    template <class Screen>
    static bool add(const ScreenCard& card) {
        return add(card, [](Game& g) {
            auto* s = new Screen(g);
            return Made{s, s};
        });
    }
    // A screen the shell keeps for the whole run and makes itself.
    static bool addKept(const ScreenCard& card);

    // The card of an id, nullptr for an id with none.
    static const ScreenCard* find(int id);
    // The card of an id; an id with none gets one with no loop that leads home to the menu.
    static const ScreenCard& of(int id);
    // The screen a menu button leads to, -1 for a picture no card names.
    static int forMenuButton(const std::string& picture);
    // A per-entry screen of that id; nothing for a kept screen or an id with no card.
    static Made make(int id, Game& game);
    static int highestId();
    // The ids of the screens made per entry, in order.
    static std::vector<int> perEntryIds();

    // What is wrong with a set of cards, one line each: two cards for one id, an id up to the
    // highest with none, a menu button no card names, a card's button the menu does not show.
    static std::vector<std::string> problems(const std::vector<ScreenCard>& cards,
                                             const std::vector<std::string>& menuButtons);
    // The same for the registered cards.
    static std::vector<std::string> problems(const std::vector<std::string>& menuButtons);

    // A card for a test's screen, taken away again when the scope ends.
    class Scoped {
    public:
        Scoped(const ScreenCard& card, Factory make);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        int id_;
    };
};
