// The platform services of the web back end, each done the browser's way: sharing hands the card
// to the system share sheet, or downloads it where the browser has none; the camera is the
// browser's file picker (the device's camera or photo library); the network is not asked at all
// (the page is always the newest, so there is nothing to check). Completions come back from the
// page's script through the queue. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Services.h"

namespace engine {

class WebShare : public ShareService {
public:
    void attach(MainQueue& queue) { queue_ = &queue; }
    void share(const ShareRequest& r, std::function<void(bool)> onDone) override;
    bool open() const override { return bool(pending_); }
    bool finish(bool completed) override;  // also how the page reports the sheet's outcome
    std::vector<ShareRequest> history() const override { return history_; }

private:
    MainQueue* queue_ = nullptr;
    std::function<void(bool)> pending_;
    std::vector<ShareRequest> history_;
};

class WebCamera : public CameraService {
public:
    void attach(MainQueue& queue) { queue_ = &queue; }
    bool available() const override { return true; }
    void takePicture(std::function<void(std::string)> onPicture) override;
    // The picked file's bytes (a JPEG or PNG photo), or "" when the picker was closed.
    void deliver(std::string bytes);

private:
    MainQueue* queue_ = nullptr;
    std::function<void(std::string)> pending_;
};

// Every request fails at once: the game's uses of the network (the version check) have no
// place on the web.
class WebHttp : public HttpService {
public:
    explicit WebHttp(MainQueue& queue) : queue_(queue) {}
    void get(const std::string& url, const std::map<std::string, std::string>& headers,
             std::function<void(HttpResult)> onDone) override;

private:
    MainQueue& queue_;
};

}  // namespace engine
