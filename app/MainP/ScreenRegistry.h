// Maps screen ids to the per-entry screens' constructors. Each screen's .cpp registers itself:
//   static const bool registered = ScreenRegistry::add(Game::SALAT, [](Game& g) { return new Salat(g); });
// An id with no registered screen gets an empty screen with only the home button.
#pragma once
#include <functional>
#include <vector>

class Game;
class Istate;
namespace engine { class Node; }

class ScreenRegistry {
public:
    // The made screen is both an Istate and the engine::Node that joins the scene.
    struct Made {
        Istate* state;
        engine::Node* node;
    };
    using Factory = std::function<Made(Game&)>;
    static bool add(int id, Factory make);
    static bool has(int id);
    static Made make(int id, Game& game);  // empty screen when none is registered
    static std::vector<int> emptyIds();    // per-entry ids still shown as empty screens

    template <class Screen>
    static bool add(int id) {
        return add(id, [](Game& g) {
            auto* s = new Screen(g);
            return Made{s, s};
        });
    }
};
