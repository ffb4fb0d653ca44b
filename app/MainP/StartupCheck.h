// What the start-up needs before the game may start: a data folder only this user can write, whose
// stored files this user may open, and
// the asset files the first screens cannot do without (the splash, the four fonts, the shared
// atlas, the map pictures, the built-in sounds), each there and whole. The loader fails silently,
// so a missing or damaged one would otherwise leave a black splash for ever; instead the run ends
// at once with one line naming the file (and, in a window, an alert saying so first). The
// screens' cards are checked first: a forgotten card or two for one id stop the start too.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Platform;
}  // namespace engine

class StartupCheck {
public:
    static constexpr int kExitCode = 3;

    struct Problem {
        std::string line;   // for standard error: what is wrong, naming the file or folder
        std::string alert;  // the same for a parent, in Hebrew
    };
    // The first thing that stops the start, or nothing.
    static std::optional<Problem> run(engine::Engine& engine);
    // Why --screen cannot be followed (no screen has that id), or empty when it can.
    static std::string screenOption(int id);
    // Reports the problem (a line on standard error; windowed, an alert until it is closed) and
    // gives the exit code.
    static int fail(engine::Platform& platform, const Problem& problem);

    enum class Kind { Picture, Font, Atlas, Sound };
    struct Need {
        std::string path;  // below the asset root; for a font or atlas, without its ending
        Kind kind;
    };
    static std::vector<Need> needs();
};
