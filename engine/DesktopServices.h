// The desktop platform services: the share sheet writes into a folder, addresses open in the
// desktop's browser, and the app-rating prompt is our own small rule (the camera: V4l2Camera).
// Owned by the WindowedPlatform; main thread only. Built before the Engine and attached to its
// queue right after.
#pragma once
#include <string>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Services.h"

namespace engine {

// Writes the shared text (with its link) and the picture, if any, into "Otipele" under the user's
// pictures folder ($XDG_PICTURES_DIR, else ~/Pictures), never over an earlier share, and reports
// completion, or failure (with the folder as lastFailure) at the first error other than a name
// already taken.
class DesktopShare : public ShareService {
public:
    // folder empty: the user's pictures folder + "/Otipele".
    explicit DesktopShare(std::string folder = "") : folder_(std::move(folder)) {}
    void attach(MainQueue& queue) { queue_ = &queue; }
    void share(const ShareRequest& r, std::function<void(bool)> onDone) override;
    bool open() const override { return false; }  // finished as soon as it is written
    bool finish(bool) override { return false; }
    std::vector<ShareRequest> history() const override { return history_; }
    std::string lastFailure() const override { return failure_; }

    static std::string defaultFolder();
    const std::vector<std::string>& written() const { return written_; }

private:
    bool write(const ShareRequest& r);

    std::string folder_;
    MainQueue* queue_ = nullptr;
    std::vector<ShareRequest> history_;
    std::vector<std::string> written_;
    std::string failure_;
};

// Web addresses open in the desktop's browser. Other schemes (an app launch address, a store
// scheme) have nothing to open on a desktop and are refused, so the caller falls back to the
// store's web page.
class DesktopUrls : public UrlService {
public:
    bool open(const std::string& url) override;
    std::vector<std::string> opened() const override { return opened_; }
    static bool openable(const std::string& url);

private:
    std::vector<std::string> opened_;
};

// Counts launches in a record in the data directory; at the fifth it asks with a three-button
// alert: rate opens the store page (and it never asks again), never stops asking, later starts
// the count afresh. Without a prompt text, a store id or an alert service it never asks.
class DesktopRating : public RatingService {
public:
    static constexpr int kLaunchesBeforeAsking = 5;
    static constexpr const char* kRecordKey = "ratingPrompt";

    DesktopRating(AlertService& alerts, UrlService& urls, std::string dataDir, bool ios);
    void setStoreId(const std::string& id) override { storeId_ = id; }
    void setPrompt(const RatingPrompt& p) override { prompt_ = p; }
    void reportLaunch() override;
    void setGate(Gate gate) override { gate_ = std::move(gate); }

    // The store page of an id: a full address is used as it is.
    std::string storePage() const;
    int launches() const;
    bool neverAgain() const;
    // The service's own folder below the game's data folder, which holds only the game's keys.
    static std::string stateDirectory(const std::string& dataDir);

private:
    void save(int launches, bool never) const;

    AlertService& alerts_;
    UrlService& urls_;
    std::string dataDir_;
    bool ios_;
    std::string storeId_;
    RatingPrompt prompt_;
    Gate gate_;
    bool asking_ = false;
    Lifetime life_;  // an answer arriving after this service is gone does nothing
};

}  // namespace engine
