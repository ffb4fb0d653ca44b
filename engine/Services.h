// The platform services the game asks for, each an interface with a windowed implementation and a
// headless one that records what was asked and lets the automation script answer. Results are
// delivered on the main thread through the MainQueue; callbacks are bound to an owner Lifetime.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Value.h"

namespace engine {

// --- Audio -------------------------------------------------------------------------------------
// A clip is a decoded (or lazily decoded) sound file; a channel is one playing instance.
using ClipId = int;     // 0 = none
using ChannelId = int;  // 0 = none

class AudioService {
public:
    virtual ~AudioService() = default;
    // Loads a file (absolute path or relative to the asset root); 0 when it cannot be read.
    virtual ClipId load(const std::string& path) = 0;
    // Plays a clip `repeats` times in a row (1 = once). onEnd runs on the main thread when it has
    // played to its end; a channel that was stopped reports no end. `name` is the game's sound
    // name, kept for the automation log.
    virtual ChannelId play(ClipId clip, int repeats, const std::string& name, std::function<void()> onEnd) = 0;
    virtual void stop(ChannelId channel) = 0;
    virtual void stopAll() = 0;  // every channel; none of them reports an end
    virtual bool playing(ChannelId channel) const = 0;
    virtual double clipSeconds(ClipId clip) const = 0;
    // Loads without holding up the main thread where the back end can (the mixer decodes on a
    // worker thread). done(clip) runs on the main thread, in the order the loads were asked for,
    // with 0 when the file cannot be read. By default it loads at once, before returning.
    virtual void loadAsync(const std::string& path, std::function<void(ClipId)> done) { done(load(path)); }
    // Memory the decoded clip holds (0 where nothing is decoded, as in the virtual mixer).
    virtual size_t clipBytes(ClipId clip) const { (void)clip; return 0; }
    // Keeps a clip decoded for good: a cache with a budget never drops it (the built-in sounds).
    virtual void keepResident(ClipId clip) { (void)clip; }
    // Every sound name started since the last call, in order (automation's `played`).
    virtual std::vector<std::string> takePlayed() = 0;
    // Called by the loop once per frame with the clock (the virtual mixer ends clips here).
    virtual void tick(double now) { (void)now; }
    // Background: pause every channel / resume them (the clock stands still meanwhile).
    virtual void pauseAll(bool paused) { (void)paused; }
};

// --- Native alerts ------------------------------------------------------------------------------
struct AlertRequest {
    std::string title, message;
    std::vector<std::string> buttons;
};

class AlertService {
public:
    virtual ~AlertService() = default;
    // What onButton receives when an alert is closed without a button (the back key closes the
    // topmost alert, as a device's cancelable dialog does).
    static constexpr int kDismissed = -1;
    virtual bool supported() const = 0;
    // Shows a modal alert; onButton(k) runs once, on the main thread, when button k is chosen or
    // with kDismissed when the alert is closed without one.
    virtual void show(const AlertRequest& alert, std::function<void(int)> onButton) = 0;
    // The topmost open alert, if any (automation's `alert`).
    virtual const AlertRequest* top() const = 0;
    // Presses button k of the topmost alert (the automation's `alert K`); false if none is open.
    virtual bool press(int k) = 0;
    // Closes the topmost alert without a button; false if none is open.
    virtual bool dismiss() = 0;
};

// --- Share sheet --------------------------------------------------------------------------------
struct ShareRequest {
    std::string text, link;
    std::string picturePng;  // PNG bytes, may be empty
};

class ShareService {
public:
    virtual ~ShareService() = default;
    // Whether the platform has a share sheet at all (where not, share() has no effect).
    virtual bool available() const { return true; }
    // onDone(true) when completed, false when cancelled; on the main thread.
    virtual void share(const ShareRequest& r, std::function<void(bool)> onDone) = 0;
    virtual bool open() const = 0;
    virtual bool finish(bool completed) = 0;  // automation's `share RESULT`
    virtual std::vector<ShareRequest> history() const = 0;
    // Where the last share that reported false could not be written (a desktop's share folder),
    // for telling the user; "" when it was cancelled or the platform says nothing.
    virtual std::string lastFailure() const { return {}; }
};

// --- Addresses, store pages, launching other apps -----------------------------------------------
class UrlService {
public:
    virtual ~UrlService() = default;
    // Opens an address (web page, store page, launch address). false when the system refused.
    virtual bool open(const std::string& url) = 0;
    virtual std::vector<std::string> opened() const = 0;
};

// --- HTTP ---------------------------------------------------------------------------------------
struct HttpResult {
    bool ok = false;  // a response arrived (any status)
    long status = 0;
    std::string body;
    std::string error;
};

class HttpService {
public:
    virtual ~HttpService() = default;
    // One GET on a worker thread; the result is posted to the main thread. HTTPS is verified;
    // plain HTTP is allowed only for loopback addresses; bodies over 64 KiB fail.
    virtual void get(const std::string& url, const std::map<std::string, std::string>& headers,
                     std::function<void(HttpResult)> onDone) = 0;
};

// --- Camera -------------------------------------------------------------------------------------
class CameraService {
public:
    virtual ~CameraService() = default;
    virtual bool available() const = 0;
    // onPicture(png bytes) or onPicture("") when cancelled/absent.
    virtual void takePicture(std::function<void(std::string)> onPicture) = 0;
    // Where the user can put a photo for the app to take instead, when there is no camera; "" where
    // there is no such place.
    virtual std::string photoFolder() const { return {}; }
};

// --- App rating ---------------------------------------------------------------------------------
struct RatingPrompt {
    std::string storeId, title, message, rateLabel, neverLabel, laterLabel;
};

class RatingService {
public:
    virtual ~RatingService() = default;
    virtual void setStoreId(const std::string& id) = 0;
    virtual void setPrompt(const RatingPrompt& p) = 0;
    // Counts a launch; after enough of them it asks with a three-button alert.
    virtual void reportLaunch() = 0;
    // A check the app puts before the store page opens: it runs its argument only when going on
    // is allowed (a grown-up answered). Without one the page opens at once.
    using Gate = std::function<void(std::function<void()>)>;
    virtual void setGate(Gate gate) { (void)gate; }
};

}  // namespace engine
