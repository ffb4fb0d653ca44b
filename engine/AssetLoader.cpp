// Asset files: read now, delivered at the next drain of the main queue, so a headless run sees
// every completion at a fixed frame. Failures deliver nothing.
#include "engine/AssetLoader.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/MainQueue.h"

namespace engine {

AssetLoader::AssetLoader(std::string root, MainQueue& queue, TextureFactory& textures)
    : root_(std::move(root)), queue_(queue), textures_(textures) {}

AssetLoader::~AssetLoader() {
    for (auto& [path, f] : prefetched_)
        if (f.valid()) f.wait();  // the workers read this loader
}

// Strips every leading slash and joins the rest to the root with one slash: "/GeneralAssets/a.png"
// under "/data" becomes "/data/GeneralAssets/a.png". With an empty root the path stays relative.
std::string AssetLoader::resolve(const std::string& path) const {
    size_t start = path.find_first_not_of('/');
    std::string rel = start == std::string::npos ? std::string() : path.substr(start);
    if (root_.empty()) return rel;
    return root_.back() == '/' ? root_ + rel : root_ + "/" + rel;
}

namespace {

// Asset paths stay inside the asset root: a ".." step would let a name read anything.
bool safe(const std::string& path) {
    if (path.empty()) return false;
    size_t i = 0;
    // Compares whole steps between slashes, so "a/../b" is refused while "a..b/c" passes. The
    // bound includes path.size() so that an empty last step, as in "a/", ends the loop normally.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (path.compare(i, j - i, "..") == 0) return false;
        i = j + 1;
    }
    // A NUL would cut the path short at c_str(), and the file opened would not be the one named.
    return path.find('\0') == std::string::npos;
}

}  // namespace

bool AssetLoader::exists(const std::string& path) const {
    if (!safe(path)) return false;
    struct stat st {};
    return ::stat(resolve(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// out is written only on success. An empty file counts as success, which is why the picture loads
// also test for empty bytes.
bool AssetLoader::readFile(const std::string& path, std::string& out) const {
    if (!exists(path)) return false;
    std::ifstream f(resolve(path), std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) return false;
    out = std::move(ss).str();
    return true;
}

std::shared_ptr<Texture> AssetLoader::decodeTexture(const std::string& pngBytes) const {
    if (pngBytes.empty()) return nullptr;
    return textures_.fromPng(pngBytes);
}

void AssetLoader::prefetch(const std::vector<std::string>& paths) {
    if (!prefetching) return;
    for (const std::string& path : paths) {
        if (!exists(path)) continue;
        const std::string key = resolve(path);
        // Replacing a running entry would also block here, since the future of std::async waits
        // for its task when destroyed.
        if (prefetched_.count(key)) continue;
        // The worker takes its own copy of the path and leaves prefetched_ alone; only the main
        // thread touches that map.
        prefetched_[key] = std::async(std::launch::async, [this, path]() -> std::shared_ptr<void> {
            std::string bytes;
            if (!readFile(path, bytes) || bytes.empty()) return nullptr;
            return textures_.decode(bytes);
        });
    }
}

std::shared_ptr<Texture> AssetLoader::decodeFile(const std::string& path) {
    if (auto it = prefetched_.find(resolve(path)); it != prefetched_.end() && exists(path)) {
        // get() waits for the worker if need be and can be called once, so the entry goes right
        // after; a later prefetch may start the file anew. A null result falls through to the
        // ordinary read below.
        std::shared_ptr<void> decoded = it->second.get();
        prefetched_.erase(it);
        if (decoded) return textures_.fromDecoded(std::move(decoded), resolve(path));
    }
    std::string bytes;
    if (!readFile(path, bytes) || bytes.empty()) return nullptr;
    return textures_.fromPngFile(bytes, resolve(path));
}

void AssetLoader::failLater(const Lifetime& owner, std::function<void()> failed) {
    if (!failed) return;
    // The callback holds only a watch on its owner, so an owner that ends before the queue drains
    // is not called back.
    queue_.post([alive = owner.watch(), failed = std::move(failed)] {
        if (!alive.expired()) failed();
    });
}

void AssetLoader::loadBytes(const std::string& path, const Lifetime& owner, std::function<void(std::string)> done,
                            std::function<void()> failed) {
    // The file is read during this call; only the delivery waits for the queue.
    std::string bytes;
    if (!readFile(path, bytes)) return failLater(owner, std::move(failed));
    // The lambda is mutable so that the bytes can be moved on to done instead of copied.
    queue_.post([alive = owner.watch(), done = std::move(done), bytes = std::move(bytes)]() mutable {
        if (!alive.expired() && done) done(std::move(bytes));
    });
}

void AssetLoader::loadTexture(const std::string& path, const Lifetime& owner,
                              std::function<void(std::shared_ptr<Texture>)> done, std::function<void()> failed) {
    // Decoded here, on the main thread, because device textures are made on the thread that
    // owns the renderer.
    std::shared_ptr<Texture> t = decodeFile(path);
    if (!t) return failLater(owner, std::move(failed));
    queue_.post([alive = owner.watch(), done = std::move(done), t = std::move(t)] {
        if (!alive.expired() && done) done(t);
    });
}

}  // namespace engine
