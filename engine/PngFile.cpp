/*
 * Encodes RGBA pixels as PNG through SDL_image, into a string that writePng then puts in a file.
 * An empty string is the one sign of failure, so writePng stops before opening, and truncating,
 * the file.
 */
#include "engine/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

namespace engine {

std::string encodePng(const std::vector<unsigned char>& rgba, int w, int h) {
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return {};
    // The surface borrows the caller's pixels; freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    std::string out;
    // A growing memory stream: SDL_RWFromMem has a fixed size, so write through a custom RWops.
    SDL_RWops* rw = SDL_AllocRW();
    if (rw) {
        rw->hidden.unknown.data1 = &out;
        rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
        rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t n) -> size_t {
            static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
            // SDL counts whole objects here, not bytes.
            return n;
        };
        rw->close = [](SDL_RWops* c) -> int {
            SDL_FreeRW(c);
            return 0;
        };
        // The 1 has the stream closed, which runs the close function above and frees it. Clearing
        // drops a half-written PNG.
        if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int w, int h) {
    std::string png = encodePng(rgba, w, h);
    if (png.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(png.data(), std::streamsize(png.size()));
    // Flushing brings out errors still hidden in the buffer; a failed open also ends up false
    // here.
    return bool(f.flush());
}

}  // namespace engine
