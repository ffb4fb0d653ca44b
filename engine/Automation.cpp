/*
 * Drives the app from a text script: run() pulls a line from the input stream, words() splits it,
 * and execute() compares the first word with one command name after another until a branch takes
 * it. A branch checks its arguments, then sends touches to the stage or calls the platform, the
 * engine's hooks or its services. App time moves through frames(), which steps the platform by a
 * fixed slice, so what a script sees depends on frame counts. Reporting commands build a Value and
 * print it as JSON. A failing branch leaves a reason, which run() prints with the line number
 * before ending the run.
 */
#include "engine/Automation.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/HeadlessServices.h"
#include "engine/Picture.h"
#include "engine/Platform.h"
#include "engine/RecordStore.h"

namespace engine {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The whole word has to be a number: "12x" stops the parse before the end and is refused, and a
// value too large for long comes back as an error code instead of a wrapped result.
bool toLong(const std::string& s, long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Both branches insist on using up the whole word, and both need the isfinite test because the
// parsers accept words such as "inf" and "nan". strtod would also skip leading white space, hence
// the extra check in the web branch.
bool toReal(const std::string& s, double& out) {
#ifdef __EMSCRIPTEN__
    // The web build's C++ library parses no floating-point numbers with from_chars.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    // A number too large for a double comes back from strtod as infinity, so "1e999" is refused by
    // the isfinite test and not by the end pointer.
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
#else
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
#endif
}

// Stage coordinates in dumps, to the hundredth: enough to place a finger, stable across runs.
Value rounded(float v) {
    // For example 0.126 becomes 12.6, rounds to 13 and gives 0.13, while -0.004 rounds to negative
    // zero, which compares equal to 0 and so is replaced on the next line.
    double r = std::round(double(v) * 100.0) / 100.0;
    if (r == 0) r = 0;  // no "-0"
    // JSON has no way to write infinity or NaN, so such a coordinate becomes an empty Value.
    return std::isfinite(r) ? Value(r) : Value();
}

// Splits a line into words; `#` at the start of a word comments out the rest of the line.
std::vector<std::string> words(const std::string& line) {
    // Runs of white space count as one separator, so "tap 10  20 # go" gives three words. A '#'
    // inside a word, as in "a#b", is kept.
    std::vector<std::string> out;
    std::istringstream ss(line);
    std::string w;
    while (ss >> w) {
        if (w[0] == '#') break;
        out.push_back(w);
    }
    return out;
}

bool matches(const Node& n, const std::string& name) { return n.name == name || n.textureName() == name; }

// Visits a node before its children and overwrites found at each match, so a matching child wins
// over its matching parent. A hidden node ends the descent, which leaves out its whole subtree
// even where a child is itself marked visible. With no match, found keeps what an earlier search
// put there.
void findIn(Node& n, const std::string& name, Node*& found) {
    if (!n.visible) return;
    if (matches(n, name)) found = &n;  // later in drawing order is further on top
    for (auto& c : n.children()) findIn(*c, name, found);
}

// Buttons are listed in the alert's own order, so a button's position in this list, counted from
// 0, is the number the `alert` command takes.
Value alertValue(const AlertRequest* a) {
    if (!a) return Value();
    ValueList buttons;
    for (auto& b : a->buttons) buttons.push_back(b);
    return ValueMap{{"title", a->title}, {"message", a->message}, {"buttons", buttons}};
}

}  // namespace

// The platform and the streams are held by reference and the two headless services as plain
// pointers, so they must all outlive this object.
Automation::Automation(Platform& platform, std::istream& script, std::ostream& out, std::ostream& err,
                       HeadlessCamera* camera, RecordedRating* rating)
    : platform_(platform), engine_(platform.engine()), in_(script), out_(out), err_(err), camera_(camera),
      rating_(rating) {}

int Automation::run() {
    std::string line;
    int lineNo = 0;
    // The end conditions are tested before getline, so after `quit` or an app exit the runner does
    // not block waiting for another line from a pipe. Blank and comment lines still raise lineNo,
    // which keeps reported numbers equal to those in the script.
    while (!done_ && !engine_.quitting() && std::getline(in_, line)) {
        ++lineNo;
        auto args = words(line);
        if (args.empty()) continue;
        std::string reason;
        if (!execute(args, reason)) {
            err_ << "line " << lineNo << ": " << reason << std::endl;
            return 1;
        }
    }
    // The app may end the run itself (its exit flow, an unhandled back key).
    if (!done_ && engine_.quitting()) return engine_.exitCode();
    // Both `quit` and the end of the script arrive here. Once done_ is set, the app's exit code is
    // not consulted.
    return 0;
}

void Automation::emit(const Value& v) { out_ << v.toJson() << '\n' << std::flush; }

// Stops early when the app quits, and run() then notices the same flag before its next line. The
// result is true even then, so that a command can end its chain of checks with this call.
bool Automation::frames(long n) {
    for (long i = 0; i < n && !engine_.quitting(); ++i) platform_.frame(kFrameSeconds);
    return true;
}

Value Automation::state() {
    Value s = engine_.appState ? engine_.appState() : Value(ValueMap{});
    // The parts added below need a map to go into, so any other kind of value from the app is
    // replaced by an empty one.
    if (!s.isMap()) s = Value(ValueMap{});
    s.set("alert", alertValue(engine_.alerts.top()));
    ValueList played;
    // The headless mixer hands over its list and starts a new one here, so a `state` line shows
    // the sounds started since the previous `state`.
    for (auto& p : engine_.audio.takePlayed()) played.push_back(p);
    s.set("played", played);
    ValueList shared;
    for (auto& r : engine_.share.history()) {
        Value entry = ValueMap{{"text", r.text}, {"link", r.link}, {"picture", !r.picturePng.empty()}};
        if (!r.picturePng.empty()) {
            // The picture by its size and a hash of its pixels, so a run can tell what was shared.
            const Picture pic = Picture::fromPng(r.picturePng);
            // Each byte is mixed in before the multiplication, so the order of the bytes counts as
            // well as their values. The unsigned product wraps by the language's rules. The hash
            // does not cover the picture's dimensions, which are reported beside it.
            uint64_t h = 1469598103934665603ull;
            for (unsigned char b : pic.rgba) h = (h ^ b) * 1099511628211ull;
            // Room for 16 hex digits and the terminating zero. The hash goes out as text because a
            // JSON reader that keeps numbers as doubles would lose the low bits of a 64-bit value.
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
            entry.set("width", pic.width);
            entry.set("height", pic.height);
            entry.set("hash", std::string(hex));
        }
        shared.push_back(entry);
    }
    s.set("shared", shared);
    ValueList opened;
    for (auto& u : engine_.urls.opened()) opened.push_back(u);
    s.set("opened", opened);
    if (rating_)
        s.set("rating", ValueMap{{"storeId", rating_->storeId()}, {"launches", rating_->launches()},
                                 {"prompt", rating_->prompt() ? Value(rating_->prompt()->title) : Value()}});
    return s;
}

// Hidden nodes are included with visible set to false, unlike in findTopmost, which skips them.
// Texture and text appear only when not empty, whereas children is present even for a leaf.
Value Automation::dumpNode(const Node& n) {
    Rect b = n.stageBounds();
    Value v = ValueMap{{"kind", n.kind()},
                       {"name", n.name},
                       {"bounds", ValueMap{{"x", rounded(b.x)}, {"y", rounded(b.y)}, {"w", rounded(b.w)}, {"h", rounded(b.h)}}},
                       {"opacity", rounded(n.alpha)},
                       {"visible", n.visible},
                       {"touchable", n.touchable}};
    if (auto t = n.textureName(); !t.empty()) v.set("texture", t);
    if (auto t = n.textValue(); !t.empty()) v.set("text", t);
    ValueList children;
    for (auto& c : n.children()) children.push_back(dumpNode(*c));
    v.set("children", children);
    return v;
}

Value Automation::dumpStage(Engine& e) {
    return ValueMap{{"root", dumpNode(e.stage.root())}, {"overlay", dumpNode(e.stage.overlay())}};
}

Node* Automation::findTopmost(Engine& e, const std::string& name) {
    Node* found = nullptr;
    findIn(e.stage.root(), name, found);
    // The overlay is searched second into the same pointer, so a match there replaces one from the
    // root.
    findIn(e.stage.overlay(), name, found);
    return found;
}

// Needs at least one word, which run() ensures by skipping empty lines. The helpers below fill in
// reason and return false, so a branch can join its checks with || and stop at the first failure
// with that check's message.
bool Automation::execute(const std::vector<std::string>& a, std::string& reason) {
    const std::string& cmd = a[0];
    // Counts the words after the command. It has to come before any helper that reads a[i], since
    // those index without checking the size.
    auto argc = [&](size_t lo, size_t hi) {
        if (a.size() - 1 < lo || a.size() - 1 > hi) {
            reason = cmd + ": expected " +
                     (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                     " argument" + (hi == 1 ? "" : "s") + ", got " + std::to_string(a.size() - 1);
            return false;
        }
        return true;
    };
    // A negative number such as "-3" parses as a long but is refused here, so callers can use the
    // result as a count or index without a sign check.
    auto count = [&](size_t i, long& out) {
        if (!toLong(a[i], out) || out < 0) {
            reason = cmd + ": expected a whole number, got '" + a[i] + "'";
            return false;
        }
        return true;
    };
    auto countUpTo = [&](size_t i, long max, long& out) {
        if (!count(i, out)) return false;
        if (out > max) {
            reason = cmd + ": expected at most " + std::to_string(max) + ", got '" + a[i] + "'";
            return false;
        }
        return true;
    };
    auto real = [&](size_t i, double& out) {
        if (!toReal(a[i], out)) {
            reason = cmd + ": expected a number, got '" + a[i] + "'";
            return false;
        }
        return true;
    };
    // A stage coordinate: a float's range would hold any, but a finger is never a million pixels
    // off the stage, and a value past float's range is undefined when converted.
    auto coordinate = [&](size_t i, double& out) {
        if (!real(i, out)) return false;
        if (std::fabs(out) > kMaxCoordinate) {
            reason = cmd + ": expected a coordinate within " + std::to_string(long(kMaxCoordinate)) + " pixels, got '" +
                     a[i] + "'";
            return false;
        }
        return true;
    };
    // Sends one touch event and runs no frame, so a script can put down several fingers before
    // time moves. Without a third argument the finger is 0, the one `tap` and `swipe` use.
    auto phase = [&](TouchPhase ph) {
        double x, y;
        long id = 0;
        if (!argc(2, 3) || !coordinate(1, x) || !coordinate(2, y) || (a.size() == 4 && !countUpTo(3, kMaxTouchId, id)))
            return false;
        engine_.stage.touch(int(id), ph, {float(x), float(y)});
        return true;
    };
    // The frame between the two events lets the app run once with the finger down, and the one
    // after the release lets it act on the tap before the next command. A tap therefore costs two
    // frames.
    auto tapAt = [&](float x, float y) {
        engine_.stage.touch(0, TouchPhase::Began, {x, y});
        frames(1);
        engine_.stage.touch(0, TouchPhase::Ended, {x, y});
        frames(1);
    };

    if (cmd == "screen") {
        long id;
        if (!argc(1, 1) || !countUpTo(1, kMaxScreenId, id)) return false;
        // The hook is tested first because calling an empty std::function throws.
        if (!engine_.openScreen || !engine_.openScreen(int(id))) {
            reason = "screen: the app cannot open screen " + a[1] + " now";
            return false;
        }
        return true;
    }
    if (cmd == "frames") {
        long n;
        return argc(1, 1) && countUpTo(1, kMaxFrames, n) && frames(n);
    }
    if (cmd == "wait") {
        double ms;
        if (!argc(1, 1) || !real(1, ms)) return false;
        if (ms < 0 || ms > kMaxWaitMs) {
            reason = "wait: expected a duration of 0 to " + std::to_string(long(kMaxWaitMs)) + " milliseconds, got '" +
                     a[1] + "'";
            return false;
        }
        // By frame count rather than by clock, so a wait in the background still ends.
        return frames(long(std::ceil(ms / 1000.0 / kFrameSeconds - 1e-9)));
    }
    if (cmd == "until") {
        if (!argc(2, 3)) return false;
        long max = kDefaultUntilFrames;
        if (a.size() == 4 && !countUpTo(3, kMaxFrames, max)) return false;
        std::function<bool()> reached;
        if (a[1] == "screen") {
            long id;
            if (!count(2, id)) return false;
            if (!engine_.appState) {
                reason = "until screen: the app reports no screen";
                return false;
            }
            // id is captured by copy because it goes out of scope before the loop below calls
            // this. A state without a screen reads as -1, which cannot match, since count()
            // refuses negative numbers.
            reached = [&, id] { return engine_.appState()["screen"].asInt(-1) == id; };
        } else if (a[1] == "node") {
            reached = [&] { return findTopmost(engine_, a[2]) != nullptr; };
        } else {
            reason = "until: expected 'screen' or 'node', got '" + a[1] + "'";
            return false;
        }
        // The condition is tested before a frame is run, so one that already holds costs no time.
        // With a limit of 2 it is tested three times around two frames, and with a limit of 0 just
        // once.
        for (long i = 0;; ++i) {
            if (reached()) return true;
            if (i == max || engine_.quitting()) break;
            frames(1);
        }
        if (engine_.quitting()) return true;  // the run ends here anyway, with the app's code
        reason = "until " + a[1] + " " + a[2] + ": not reached in " + std::to_string(max) + " frames";
        if (a[1] == "screen") reason += " (screen is " + std::to_string(engine_.appState()["screen"].asInt(-1)) + ")";
        return false;
    }
    if (cmd == "down") return phase(TouchPhase::Began);
    if (cmd == "move") return phase(TouchPhase::Moved);
    if (cmd == "up") return phase(TouchPhase::Ended);
    if (cmd == "tap") {
        double x, y;
        if (!argc(2, 2) || !coordinate(1, x) || !coordinate(2, y)) return false;
        tapAt(float(x), float(y));
        return true;
    }
    if (cmd == "swipe") {
        double x1, y1, x2, y2;
        long steps = kDefaultSwipeSteps;
        if (!argc(4, 5) || !coordinate(1, x1) || !coordinate(2, y1) || !coordinate(3, x2) || !coordinate(4, y2) ||
            (a.size() == 6 && !countUpTo(5, kMaxSwipeSteps, steps)))
            return false;
        // A step count of 0 is accepted and treated as 1, which keeps the division below from
        // dividing by zero.
        if (steps < 1) steps = 1;
        engine_.stage.touch(0, TouchPhase::Began, {float(x1), float(y1)});
        frames(1);
        // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100. The last one is
        // already at the end point, so the release adds no movement. The swipe takes steps + 2
        // frames, 12 by default.
        for (long i = 1; i <= steps; ++i) {
            double t = double(i) / double(steps);
            engine_.stage.touch(0, TouchPhase::Moved, {float(x1 + (x2 - x1) * t), float(y1 + (y2 - y1) * t)});
            frames(1);
        }
        engine_.stage.touch(0, TouchPhase::Ended, {float(x2), float(y2)});
        frames(1);
        return true;
    }
    if (cmd == "tapnode") {
        // With no name given this check is bound to fail; it is called for its message.
        if (a.size() < 2) return argc(1, 1);
        std::string name = a[1];
        for (size_t i = 2; i < a.size(); ++i) name += " " + a[i];  // names may hold spaces
        Node* n = findTopmost(engine_, name);
        if (!n) {
            reason = "tapnode: no visible node named '" + name + "'";
            return false;
        }
        // The bounds are copied before tapAt runs frames, during which the app may remove the
        // node, so n must not be used after that. The touch goes to the centre of the bounds: x 10
        // with width 40 gives 30.
        Rect b = n->stageBounds();
        tapAt(b.x + b.w / 2, b.y + b.h / 2);
        return true;
    }
    if (cmd == "key") {
        if (!argc(1, 1)) return false;
        if (a[1] != "back") {
            reason = "key: unknown key '" + a[1] + "' (only 'back')";
            return false;
        }
        platform_.backKey();
        return true;
    }
    if (cmd == "deactivate" || cmd == "activate") {
        if (!argc(0, 0)) return false;
        platform_.setActive(cmd == "activate");
        return true;
    }
    if (cmd == "alert") {
        long k;
        if (!argc(1, 1) || !count(1, k)) return false;
        const AlertRequest* top = engine_.alerts.top();
        if (!top) {
            reason = "alert: no alert is open";
            return false;
        }
        // Buttons count from 0, so an alert with two buttons takes 0 and 1.
        if (k >= long(top->buttons.size())) {
            reason = "alert: the open alert has " + std::to_string(top->buttons.size()) + " button(s), no button " +
                     std::to_string(k);
            return false;
        }
        // The comma expression sets the reason and then yields false, so a refused press fails
        // with a message.
        return engine_.alerts.press(int(k)) || (reason = "alert: the alert refused the press", false);
    }
    if (cmd == "gate") {
        if (!argc(1, 1)) return false;
        if (a[1] != "pass" && a[1] != "fail") {
            reason = "gate: expected 'pass' or 'fail', got '" + a[1] + "'";
            return false;
        }
        if (!engine_.answerGate || !engine_.answerGate(a[1] == "pass")) {
            reason = "gate: no grown-ups' question is open";
            return false;
        }
        return true;
    }
    if (cmd == "share") {
        if (!argc(1, 1)) return false;
        if (a[1] != "completed" && a[1] != "cancelled") {
            reason = "share: expected 'completed' or 'cancelled', got '" + a[1] + "'";
            return false;
        }
        if (!engine_.share.open()) {
            reason = "share: no share request is open";
            return false;
        }
        engine_.share.finish(a[1] == "completed");
        return true;
    }
    if (cmd == "sharedpicture") {
        if (!argc(1, 1)) return false;
        const auto history = engine_.share.history();
        // Looks at the latest share alone: if it had no picture the command fails, even when an
        // earlier one did.
        if (history.empty() || history.back().picturePng.empty()) {
            reason = "sharedpicture: nothing with a picture has been shared";
            return false;
        }
        std::ofstream f(a[1], std::ios::binary | std::ios::trunc);
        f.write(history.back().picturePng.data(), std::streamsize(history.back().picturePng.size()));
        // Flushing here brings out write errors while they can still be reported. A file that
        // could not be opened fails this same test.
        if (!f.flush()) {
            reason = "sharedpicture: cannot write '" + a[1] + "'";
            return false;
        }
        return true;
    }
    if (cmd == "camera") {
        if (!argc(1, 1)) return false;
        if (!camera_ || !camera_->open()) {
            reason = "camera: no camera request is open";
            return false;
        }
        if (a[1] == "cancel") return camera_->answer("");
        std::ifstream f(a[1], std::ios::binary);
        std::string bytes;
        if (f) bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        // Empty bytes are how `camera cancel` answers the request, so a missing or empty file has
        // to be refused here or it would pass for a cancellation.
        if (bytes.empty()) {
            reason = "camera: cannot read the picture '" + a[1] + "'";
            return false;
        }
        return camera_->answer(std::move(bytes));
    }
    if (cmd == "state") {
        if (!argc(0, 0)) return false;
        emit(state());
        return true;
    }
    if (cmd == "dump") {
        if (!argc(0, 1)) return false;
        Value d = dumpStage(engine_);
        if (a.size() == 1) {
            emit(d);
            return true;
        }
        std::ofstream f(a[1], std::ios::trunc);
        f << d.toJson() << '\n';
        if (!f.flush()) {
            reason = "dump: cannot write '" + a[1] + "'";
            return false;
        }
        return true;
    }
    if (cmd == "shot") {
        if (!argc(1, 1)) return false;
        if (!platform_.screenshot(a[1])) {
            reason = "shot: cannot write '" + a[1] + "'";
            return false;
        }
        return true;
    }
    if (cmd == "storage") {
        if (!argc(1, 1)) return false;
        if (!RecordStore::validKey(a[1])) {
            reason = "storage: '" + a[1] + "' is not a storage key";
            return false;
        }
        RecordStore::flushAll();  // the game's own writes still waiting are part of what it stored
        RecordStore store(engine_.dataDirectory());
        auto v = store.read(a[1]);
        // A key with no record prints an empty Value and the command still succeeds, so the driver
        // gets its one line either way.
        emit(v ? *v : Value());
        return true;
    }
    if (cmd == "quit") {
        if (!argc(0, 0)) return false;
        // Setting the flag is enough: run() tests it before reading another line and returns 0.
        done_ = true;
        return true;
    }
    reason = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace engine
