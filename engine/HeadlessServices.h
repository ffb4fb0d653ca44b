// The headless platform services: each records what the app asked for and waits for the
// automation script (or the monkey) to answer. Answers reach the app through the MainQueue, so
// they run between frames as on a device. Owned by the HeadlessPlatform; main thread only.
// They are built before the Engine (which holds references to them) and attached to its queue
// right after.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Services.h"

namespace engine {

class HeadlessAlerts : public AlertService {
public:
    void attach(MainQueue& queue) { queue_ = &queue; }
    bool supported() const override { return supported_; }
    void setSupported(bool s) { supported_ = s; }
    void show(const AlertRequest& alert, std::function<void(int)> onButton) override;
    const AlertRequest* top() const override;
    bool press(int k) override;
    bool dismiss() override;
    // Every open alert, bottom to top (the screenshots draw them).
    std::vector<AlertRequest> openRequests() const {
        std::vector<AlertRequest> out;
        for (const auto& o : open_) out.push_back(o.request);
        return out;
    }

private:
    struct Open {
        AlertRequest request;
        std::function<void(int)> onButton;
    };
    bool close(int k);  // the topmost, reporting k
    MainQueue* queue_ = nullptr;
    bool supported_ = true;
    std::vector<Open> open_;  // bottom to top
};

class HeadlessShare : public ShareService {
public:
    void attach(MainQueue& queue) { queue_ = &queue; }
    bool available() const override { return available_; }
    void setAvailable(bool a) { available_ = a; }
    void share(const ShareRequest& r, std::function<void(bool)> onDone) override;
    bool open() const override { return bool(pending_); }
    bool finish(bool completed) override;
    // Reports the open request as failed at `place`, as a share folder that cannot be written.
    bool fail(std::string place) {
        failure_ = std::move(place);
        return finish(false);
    }
    std::vector<ShareRequest> history() const override { return history_; }
    std::string lastFailure() const override { return failure_; }

private:
    MainQueue* queue_ = nullptr;
    std::function<void(bool)> pending_;
    std::string failure_;
    std::vector<ShareRequest> history_;
    bool available_ = true;
};

class HeadlessUrls : public UrlService {
public:
    bool open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    std::vector<std::string> opened() const override { return opened_; }

private:
    std::vector<std::string> opened_;
};

class HeadlessCamera : public CameraService {
public:
    void attach(MainQueue& queue) { queue_ = &queue; }
    bool available() const override { return available_; }
    // A device without a camera, whose photos would come from this folder.
    void setAvailable(bool a, std::string folder = "") {
        available_ = a;
        folder_ = std::move(folder);
    }
    std::string photoFolder() const override { return folder_; }
    void takePicture(std::function<void(std::string)> onPicture) override;
    bool open() const { return bool(pending_); }
    // Hands the open request a picture ("" cancels it); false when none is open.
    bool answer(std::string png);

private:
    MainQueue* queue_ = nullptr;
    std::function<void(std::string)> pending_;
    bool available_ = true;
    std::string folder_;
};

// Keeps what the app told the rating service; never prompts, so runs stay repeatable whatever
// the data directory has seen before.
class RecordedRating : public RatingService {
public:
    void setStoreId(const std::string& id) override { storeId_ = id; }
    void setPrompt(const RatingPrompt& p) override { prompt_ = p; }
    void reportLaunch() override { ++launches_; }
    const std::string& storeId() const { return storeId_; }
    const std::optional<RatingPrompt>& prompt() const { return prompt_; }
    int launches() const { return launches_; }

private:
    std::string storeId_;
    std::optional<RatingPrompt> prompt_;
    int launches_ = 0;
};

}  // namespace engine
