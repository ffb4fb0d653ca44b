/*
 * Holds the alert, share and camera requests the app makes until each is answered, then posts its
 * callback to the attached queue instead of calling it directly. The request is cleared before the
 * callback runs, so a callback may open a new one. With no queue attached, an answer still clears
 * the request but its callback is dropped.
 */
#include "engine/HeadlessServices.h"

#include <utility>

namespace engine {

void HeadlessAlerts::show(const AlertRequest& alert, std::function<void(int)> onButton) {
    if (!supported_) return;
    open_.push_back({alert, std::move(onButton)});
}

const AlertRequest* HeadlessAlerts::top() const { return open_.empty() ? nullptr : &open_.back().request; }

bool HeadlessAlerts::press(int k) {
    // With three buttons k may be 0 to 2; any other index leaves the alert open.
    if (open_.empty() || k < 0 || k >= int(open_.back().request.buttons.size())) return false;
    return close(k);
}

bool HeadlessAlerts::dismiss() { return !open_.empty() && close(kDismissed); }

bool HeadlessAlerts::close(int k) {
    // Callers must have checked that open_ is not empty.
    auto cb = std::move(open_.back().onButton);
    open_.pop_back();
    if (cb && queue_) queue_->post([cb = std::move(cb), k] { cb(k); });
    return true;
}

void HeadlessShare::share(const ShareRequest& r, std::function<void(bool)> onDone) {
    // A second sheet replaces the first, which the system would have dismissed.
    if (pending_ && queue_) queue_->post([cb = std::move(pending_)] { cb(false); });
    history_.push_back(r);
    // An empty onDone becomes a do-nothing function, because a non-empty pending_ is what marks
    // the sheet as open.
    pending_ = onDone ? std::move(onDone) : [](bool) {};
}

bool HeadlessShare::finish(bool completed) {
    if (!pending_) return false;
    auto cb = std::exchange(pending_, nullptr);
    if (queue_) queue_->post([cb = std::move(cb), completed] { cb(completed); });
    return true;
}

void HeadlessCamera::takePicture(std::function<void(std::string)> onPicture) {
    if (pending_ && queue_) queue_->post([cb = std::move(pending_)] { cb(""); });
    pending_ = onPicture ? std::move(onPicture) : [](std::string) {};
}

bool HeadlessCamera::answer(std::string png) {
    if (!pending_) return false;
    auto cb = std::exchange(pending_, nullptr);
    if (queue_) queue_->post([cb = std::move(cb), png = std::move(png)] { cb(png); });
    return true;
}

}  // namespace engine
