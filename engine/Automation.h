// The automation script runner: reads one command a line (`#` starts a comment), drives the
// Platform frame by frame and answers reporting commands with one flushed JSON line each, so a
// driver can talk to the app through pipes. Lines are read as they are needed, never ahead.
// run() returns 0 when every command succeeded; at the first failing or unknown command it
// writes one line to the error stream and returns 1. Main thread only.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Value.h"

namespace engine {

class Platform;
class Engine;
class Node;
class HeadlessCamera;
class RecordedRating;

class Automation {
public:
    static constexpr int kDefaultUntilFrames = 600;
    static constexpr int kDefaultSwipeSteps = 10;
    // The largest numbers a script may give; anything beyond is refused as the command line
    // refuses a bad number. Ten million frames is about two days of play at 60 frames a second.
    static constexpr long kMaxFrames = 10'000'000;
    static constexpr double kMaxWaitMs = kMaxFrames * 1000.0 / 60.0;
    static constexpr double kMaxCoordinate = 1e6;  // stage pixels, either side of the stage
    static constexpr long kMaxTouchId = 255;
    static constexpr long kMaxScreenId = 16;
    static constexpr long kMaxSwipeSteps = 100'000;

    // camera and rating are the headless services, when there are such (nullptr otherwise:
    // `camera` then fails and `state` has no rating part).
    Automation(Platform& platform, std::istream& script, std::ostream& out, std::ostream& err,
               HeadlessCamera* camera = nullptr, RecordedRating* rating = nullptr);

    int run();

    // Shared with the monkey: the scene as JSON, and lookups by node or texture name.
    static Value dumpNode(const Node& node);
    static Value dumpStage(Engine& e);
    // The topmost shown node whose name or texture name is `name` (root, then overlay).
    static Node* findTopmost(Engine& e, const std::string& name);

private:
    // Runs one command; false with a reason when it fails.
    bool execute(const std::vector<std::string>& args, std::string& reason);
    bool frames(long n);
    void emit(const Value& v);
    Value state();

    Platform& platform_;
    Engine& engine_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    HeadlessCamera* camera_;
    RecordedRating* rating_;
    bool done_ = false;
};

}  // namespace engine
