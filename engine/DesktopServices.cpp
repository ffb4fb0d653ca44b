/*
 * Writes shares to numbered files, hands web addresses to the desktop's browser and decides when
 * to ask for a rating. A share is written at once, but its outcome goes back through the attached
 * queue. The rating rule keeps its state in a record that it reads again on each use, and it sends
 * its store page through the URL service. Both the prompt's answer and the opening of the page are
 * bound to the rating object's lifetime.
 */
#include "engine/DesktopServices.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/PicturesFolder.h"
#include "engine/RecordStore.h"

namespace engine {
namespace {

enum class Written { Yes, Taken, Failed };

// Creates path only if nothing is there yet, so an earlier share is never overwritten.
Written writeNew(const std::string& path, const std::string& bytes) {
    // The "x" mode makes creation fail with EEXIST when the name exists, so check and creation are
    // one step.
    FILE* f = std::fopen(path.c_str(), "wbx");
    if (!f) return errno == EEXIST ? Written::Taken : Written::Failed;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes buffered bytes, so a full disk may only show here. It stands before ok in the
    // && so that the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(path.c_str());
    return ok ? Written::Yes : Written::Failed;
}

}  // namespace

std::string DesktopShare::defaultFolder() {
    const std::string pictures = picturesFolder();
    return pictures.empty() ? std::string() : pictures + "/Otipele";
}

bool DesktopShare::write(const ShareRequest& r) {
    const std::string folder = folder_.empty() ? defaultFolder() : folder_;
    // Set before anything can fail and cleared only on success, so every early return leaves the
    // folder as the failure.
    failure_ = folder;
    if (folder.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Decides instead of the error from create_directories: what matters is that a folder is there
    // now.
    if (!std::filesystem::is_directory(folder, ec)) return false;
    // The message, then a blank line, then the links.
    std::string text = r.text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    // For example, text "Hi \n" with link "L" becomes "Hi\n\nL\n"; with no text, the link stands
    // alone.
    if (!r.link.empty()) text += (text.empty() ? "" : "\n\n") + r.link;
    if (text.empty() || text.back() != '\n') text += '\n';
    // The first free number names both files of this share. Only a name already taken moves on to
    // the next; any other error (a folder that cannot be written) would fail at every number.
    for (int n = 1; n < 100000; ++n) {
        const std::string base = folder + "/share-" + std::to_string(n);
        const bool txtTaken = std::filesystem::exists(base + ".txt", ec);
        if (ec) return false;
        const bool pngTaken = std::filesystem::exists(base + ".png", ec);
        if (ec) return false;
        if (txtTaken || pngTaken) continue;
        const Written t = writeNew(base + ".txt", text);
        if (t == Written::Taken) continue;  // taken meanwhile: try the next number
        if (t == Written::Failed) return false;
        if (!r.picturePng.empty() && writeNew(base + ".png", r.picturePng) != Written::Yes) {
            std::remove((base + ".txt").c_str());  // no text left without its picture
            return false;
        }
        written_.push_back(base + ".txt");
        if (!r.picturePng.empty()) written_.push_back(base + ".png");
        failure_.clear();
        return true;
    }
    return false;
}

void DesktopShare::share(const ShareRequest& r, std::function<void(bool)> onDone) {
    history_.push_back(r);
    const bool ok = write(r);
    // Posted, not called, so onDone doesn't run inside share(). Before attach() the files are
    // still written, but nothing is reported.
    if (onDone && queue_) queue_->post([onDone = std::move(onDone), ok] { onDone(ok); });
}

bool DesktopUrls::openable(const std::string& url) {
    for (const char* scheme : {"https://", "http://"})
        if (url.rfind(scheme, 0) == 0 && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

bool DesktopUrls::open(const std::string& url) {
    // Recorded before the check, so opened() lists refused addresses too.
    opened_.push_back(url);
    if (!openable(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

DesktopRating::DesktopRating(AlertService& alerts, UrlService& urls, std::string dataDir, bool ios)
    : alerts_(alerts), urls_(urls), dataDir_(stateDirectory(dataDir)), ios_(ios) {}

std::string DesktopRating::stateDirectory(const std::string& dataDir) { return dataDir + "/services"; }

int DesktopRating::launches() const {
    // No record yet counts as zero launches.
    auto v = RecordStore(dataDir_).read(kRecordKey);
    return v ? int((*v)["launches"].asInt(0)) : 0;
}

bool DesktopRating::neverAgain() const {
    auto v = RecordStore(dataDir_).read(kRecordKey);
    return v && (*v)["never"].asBool(false);
}

void DesktopRating::save(int launches, bool never) const {
    RecordStore(dataDir_).write(kRecordKey, ValueMap{{"launches", launches}, {"never", never}});
}

std::string DesktopRating::storePage() const {
    // An id given through setStoreId wins over the prompt's own.
    const std::string id = storeId_.empty() ? prompt_.storeId : storeId_;
    if (id.empty()) return {};
    if (id.find("://") != std::string::npos) return id;
    return ios_ ? "https://apps.apple.com/app/id" + id : "https://play.google.com/store/apps/details?id=" + id;
}

void DesktopRating::reportLaunch() {
    if (neverAgain()) return;
    const int n = launches() + 1;
    // Saved before the conditions below, so launches that cannot ask still count. The fifth launch
    // reads 4, saves 5 and asks; if that goes unanswered, the next saves 6 and asks again.
    save(n, false);
    if (n < kLaunchesBeforeAsking || asking_ || !alerts_.supported() || prompt_.title.empty() || storePage().empty())
        return;
    asking_ = true;
    AlertRequest a{prompt_.title, prompt_.message, {prompt_.rateLabel, prompt_.neverLabel, prompt_.laterLabel}};
    // k follows the order of the labels above: 0 rate, 1 never, anything else later.
    alerts_.show(a, life_.bind<int>([this](int k) {
        asking_ = false;
        if (k == 0) {
            save(launches(), true);  // rated: asking again would only nag
            // Bound separately, since the gate may run it later or not at all; the answer is
            // already saved by then.
            auto openPage = life_.bind<>([this] { urls_.open(storePage()); });
            if (gate_) gate_(openPage);
            else openPage();
        } else if (k == 1) {
            save(launches(), true);
        } else {
            save(0, false);
        }
    }));
}

}  // namespace engine
