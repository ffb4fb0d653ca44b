// The frame of a window screen: the "windowBack" plate, the close icon in its corner with a
// touch area three icons wide, and the title plate straddling its top edge. The parent owns all
// three nodes; this only places them.
#pragma once
#include <functional>
#include <string>

#include "engine/Nodes.h"

class Game;
class Tittle;

struct WindowFrame {
    engine::Image* window = nullptr;
    engine::Button* exitButton = nullptr;
    Tittle* title = nullptr;

    // Adds the frame to `parent` at (x, top) sized w by h; `closeName` names the close button so
    // that taps can find it, `titleTop` is the title text's top as a fraction of the title width.
    static WindowFrame add(engine::Node& parent, Game& game, float x, float top, float w, float h,
                           const std::string& titleText, float titleTop, const std::string& closeName,
                           std::function<void()> onClose);
    // Only the title plate, centred on the stage across a window top edge at `top` (for windows
    // with no close control).
    static Tittle* addTitle(engine::Node& parent, Game& game, float top, const std::string& titleText,
                            float titleTop);
};
