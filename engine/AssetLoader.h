// Reads installed asset files (below the asset root, the folder that holds GeneralAssets/).
// Loads are asynchronous: the completion runs on the main thread at the next drain of the queue,
// so a headless run sees it at a fixed frame. A missing or unreadable file, or a picture that does
// not decode, produces no completion at all (only the failure callback, where one is given). A
// leading "/" in a path means the asset root.
// Pictures known to be wanted soon can be prefetched: they are read and decoded on worker threads
// at once, and the load that asks for one later only waits for its decoding and uploads it, so
// completions keep the order and the frames of loads made one after the other.
#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Texture.h"

namespace engine {

class MainQueue;
class TextureFactory;
class Node;

class AssetLoader {
public:
    AssetLoader(std::string root, MainQueue& queue, TextureFactory& textures);
    ~AssetLoader();
    const std::string& root() const { return root_; }
    std::string resolve(const std::string& path) const;  // absolute file path
    bool exists(const std::string& path) const;

    // `failed`, when given, is delivered instead of the completion (the same way, bound to the
    // same owner) when the file is missing, cannot be read or does not decode: for the callers
    // that must not wait for ever on what will never come.
    void loadBytes(const std::string& path, const Lifetime& owner, std::function<void(std::string)> done,
                   std::function<void()> failed = {});
    void loadTexture(const std::string& path, const Lifetime& owner,
                     std::function<void(std::shared_ptr<Texture>)> done, std::function<void()> failed = {});

    // Synchronous forms, for start-up and tests.
    bool readFile(const std::string& path, std::string& out) const;
    std::shared_ptr<Texture> decodeTexture(const std::string& pngBytes) const;  // nullptr if it fails
    // Reads and decodes an asset picture (or takes its prefetched decoding); its texture can be
    // decoded again from the file.
    std::shared_ptr<Texture> decodeFile(const std::string& path);

    // Starts reading and decoding these pictures on worker threads (each once; main thread).
    void prefetch(const std::vector<std::string>& paths);
    bool prefetching = true;  // off: prefetch() does nothing (the earlier way, to measure against)

private:
    void failLater(const Lifetime& owner, std::function<void()> failed);

    std::string root_;
    MainQueue& queue_;
    TextureFactory& textures_;
    std::map<std::string, std::future<std::shared_ptr<void>>> prefetched_;  // by resolved path
};

// Makes device textures from PNG bytes (or a JPEG photo) or raw RGBA pixels; implemented by the
// renderer. A picture claiming more than kMaxPictureSide on a side is refused before decoding.
class TextureFactory {
public:
    virtual ~TextureFactory() = default;
    virtual std::shared_ptr<Texture> fromPng(const std::string& bytes) = 0;
    // The same for the bytes of an asset file, which a lost device can decode again.
    virtual std::shared_ptr<Texture> fromPngFile(const std::string& bytes, const std::string& path) {
        (void)path;
        return fromPng(bytes);
    }
    virtual std::shared_ptr<Texture> fromRgba(const unsigned char* pixels, int w, int h) = 0;
    // Decoding apart from making the texture, so that it can run on a worker thread: decode()
    // may be called from any thread (nullptr when the bytes are no picture), fromDecoded() on the
    // main thread. Without them pictures are decoded on the main thread.
    virtual std::shared_ptr<void> decode(const std::string& bytes) const {
        (void)bytes;
        return nullptr;
    }
    virtual std::shared_ptr<Texture> fromDecoded(std::shared_ptr<void> decoded, const std::string& path) {
        (void)decoded, (void)path;
        return nullptr;
    }
    // Renders a node tree (with its own transform) into a w x h RGBA picture, off the frame;
    // false where the back end cannot draw.
    virtual bool renderToRgba(const Node& root, int w, int h, std::vector<unsigned char>& rgba) {
        (void)root, (void)w, (void)h, (void)rgba;
        return false;
    }
};

}  // namespace engine
