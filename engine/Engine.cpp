// The Engine object and the command line. The Platform builds the Engine once its services exist.
#include "engine/Engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/RecordStore.h"

namespace engine {
namespace {

// The version is the project's, from the build (CMake's project version).
#ifndef OTIPELE_VERSION
#error "OTIPELE_VERSION comes from the build"
#endif
constexpr const char* kAppVersion = OTIPELE_VERSION;

constexpr int kMinStageSide = 64;
constexpr int kMaxStageSide = 8192;

// The folder that holds GeneralAssets/: --assets; else the program's own folder, as in a build tree;
// else share/otipele of the prefix the program is installed in, found from where the program is, so
// a moved prefix works too.
std::string assetRoot(const Options& o) {
    if (!o.assetsDir.empty()) return o.assetsDir;
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return ".";
    const fs::path beside = exe.parent_path();
    if (fs::is_directory(beside / "GeneralAssets", ec)) return beside.string();
    const fs::path installed = beside.parent_path() / "share/otipele";
    if (fs::is_directory(installed / "GeneralAssets", ec)) return installed.string();
    return beside.string();
}

// Accepts plain digits only, and the whole string must be used up: "12a" stops at the a and fails,
// and a number too large for T fails through ec. Signs are refused first because from_chars would
// take a minus for signed types, and -1 means "none" in Options.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty() || s[0] == '+' || s[0] == '-') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// For "1280x720" the x is at 4, giving "1280" and "720". A second x fails, since "480x2" is not a
// whole number. w and h may already be changed when this returns false.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    if (!parseNumber(s.substr(0, x), w) || !parseNumber(s.substr(x + 1), h)) return false;
    return w >= kMinStageSide && h >= kMinStageSide && w <= kMaxStageSide && h <= kMaxStageSide;
}

// Mixes the wall clock and the process id, so two launches in the same second differ too.
uint64_t launchSeed() {
    uint64_t x = uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                 (uint64_t(::getpid()) << 32);
    // Spreads the differing bits over the whole number. Each step can be reversed (a shift-xor, a
    // multiplication by an odd number), so two different inputs never end up as the same seed.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return x;
}

// Why an input file given on the command line cannot be read whole, or empty when it can: only a
// regular file will do (a folder reads as nothing, /dev/zero never ends, a FIFO with no writer
// blocks the start for ever). Opened without blocking, so a FIFO cannot hang the check itself.
std::string unreadableInput(const std::string& option, const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return option + " cannot read '" + path + "'";
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular ? std::string() : option + " expects a regular file, '" + path + "' is not one";
}

}  // namespace

const char* usage() {
    return "usage: otipele [--headless] [--size WxH] [--seed N] [--data DIR] [--assets DIR] [--config FILE]\n"
           "               [--platform android|ios] [--fullscreen] [--screen ID] [--script FILE|-] [--monkey EVENTS]\n"
           "\n"
           "Plays in a window: a finger or the mouse taps and drags, Escape is the back key, F11 full screen.\n"
           "  --headless       no window and no sound card, on a virtual clock; needs --script or --monkey\n"
           "  --size WxH       the stage size (default 1280x720)\n"
           "  --seed N         the random source's seed (default: a new one each launch)\n"
           "  --data DIR       where progress is kept (default $XDG_DATA_HOME/otipele)\n"
           "  --assets DIR     the folder holding GeneralAssets/ (default beside the program, else\n"
           "                   PREFIX/share/otipele of the prefix it is installed in)\n"
           "  --config FILE    settings (JSON) over the built-in ones\n"
           "  --platform P     behave as on android (default) or ios\n"
           "  --fullscreen     start full screen\n"
           "  --screen ID      open the screen of that id once started\n"
           "  --script FILE|-  drive the game with an automation script (one command a line)\n"
           "  --monkey EVENTS  send that many random events (a soak test)\n"
           "  --version        print the version and end\n";
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    Options o;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Options that take a value read it from the next argument.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            out = o;
            return true;
        } else if (arg == "--version") {
            o.version = true;
            out = o;
            return true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) {
                error = "--size expects WIDTHxHEIGHT, each " + std::to_string(kMinStageSide) + " to " +
                        std::to_string(kMaxStageSide) + ", got '" + v + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.seed)) {
                error = "--seed expects a whole number, got '" + v + "'";
                return false;
            }
            seeded = true;
        } else if (arg == "--screen") {
            if (!value(v)) return false;
            // Which ids exist is the game's to say.
            if (!parseNumber(v, o.screen)) {
                error = "--screen expects a screen id, got '" + v + "'";
                return false;
            }
        } else if (arg == "--monkey") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.monkey)) {
                error = "--monkey expects a number of events, got '" + v + "'";
                return false;
            }
        } else if (arg == "--platform") {
            if (!value(v)) return false;
            if (v != "android" && v != "ios") {
                error = "--platform expects android or ios, got '" + v + "'";
                return false;
            }
            o.platform = v;
        } else if (arg == "--data" || arg == "--assets" || arg == "--config" || arg == "--script") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = arg + " needs a value";
                return false;
            }
            (arg == "--data" ? o.dataDir : arg == "--assets" ? o.assetsDir : arg == "--config" ? o.configFile : o.script) = v;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    if (!o.script.empty() && o.monkey >= 0) {
        error = "--script and --monkey cannot be used together";
        return false;
    }
    if (o.headless && o.script.empty() && o.monkey < 0) {
        error = "--headless needs --script or --monkey";
        return false;
    }
    for (const auto& [option, path] : {std::pair{"--script", o.script}, std::pair{"--config", o.configFile}}) {
        if (path.empty() || (path == "-" && std::string_view(option) == "--script")) continue;
        if (std::string why = unreadableInput(option, path); !why.empty()) {
            error = why;
            return false;
        }
    }
    // Without --seed every launch deals its own boards, presents and promotions.
    if (!seeded) o.seed = launchSeed();
    out = o;
    return true;
}

// Members are built in the order Engine.h declares them, so queue exists before assets takes it.
// The options and services are held by reference and must outlive the Engine.
Engine::Engine(const Options& options, AudioService& audio, AlertService& alerts, ShareService& share,
               UrlService& urls, HttpService& http, CameraService& camera, RatingService& rating,
               TextureFactory& textures)
    : options(options),
      random(options.seed),
      stage(options.width, options.height),
      assets(assetRoot(options), queue, textures),
      audio(audio),
      alerts(alerts),
      share(share),
      urls(urls),
      http(http),
      camera(camera),
      rating(rating),
      textures(textures) {}

// ios() looks for "iOS" in this string, so the first text must contain it and the second must not.
std::string Engine::manufacturer() const {
    return options.platform == "ios" ? "iOS Simulator" : "Desktop Android stand-in";
}

std::string Engine::appVersion() const { return kAppVersion; }

const char* version() { return kAppVersion; }

// Settled at each call and not stored; an empty dataDir means --data was not given.
std::string Engine::dataDirectory() const {
    return options.dataDir.empty() ? RecordStore::defaultDirectory() : options.dataDir;
}

// Only records the request; nothing is stopped here. After cancelQuit() the next call counts as
// the first again.
void Engine::quit(int code) {
    if (quitting_) return;  // the first request decides the exit code
    quitting_ = true;
    exitCode_ = code;
}

}  // namespace engine
