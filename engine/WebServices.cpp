/*
 * Passes share and photo requests to the page's JavaScript and keeps the callback in pending_
 * until the page answers through finish or deliver. The answer is posted to the queue rather than
 * called at once, and a second answer finds pending_ empty and does nothing. HTTP requests are
 * refused, also through the queue.
 */
#include "engine/WebServices.h"

#include <emscripten.h>

namespace engine {
namespace {

// The page's side (tools/web/page.js): each returns at once and answers later through the
// exported functions in WebPlatform.cpp.
EM_JS(void, webShare, (const char* text, const char* link, const unsigned char* png, int pngSize), {
    Module.otipeleShare(UTF8ToString(text), UTF8ToString(link), HEAPU8.slice(png, png + pngSize));
});
EM_JS(void, webPickPhoto, (), { Module.otipelePickPhoto(); });

}  // namespace

void WebShare::share(const ShareRequest& r, std::function<void(bool)> onDone) {
    history_.push_back(r);
    pending_ = std::move(onDone);
    // These pointers need to last just for this call, since the page's side copies the strings and
    // slices out the PNG bytes before it returns.
    webShare(r.text.c_str(), r.link.c_str(), reinterpret_cast<const unsigned char*>(r.picturePng.data()),
             int(r.picturePng.size()));
}

bool WebShare::finish(bool completed) {
    if (!pending_) return false;
    auto done = std::move(pending_);
    // A moved-from std::function is not sure to be empty, so it is cleared by hand.
    pending_ = nullptr;
    if (queue_) queue_->post([done = std::move(done), completed] { done(completed); });
    return true;
}

void WebCamera::takePicture(std::function<void(std::string)> onPicture) {
    pending_ = std::move(onPicture);
    webPickPhoto();
}

void WebCamera::deliver(std::string bytes) {
    if (!pending_) return;
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (queue_) queue_->post([done = std::move(done), bytes = std::move(bytes)]() mutable { done(std::move(bytes)); });
}

void WebHttp::get(const std::string&, const std::map<std::string, std::string>&, std::function<void(HttpResult)> onDone) {
    queue_.post([onDone = std::move(onDone)] {
        HttpResult r;
        r.error = "no network requests from the web page";
        onDone(r);
    });
}

}  // namespace engine
