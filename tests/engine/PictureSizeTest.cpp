// Pictures are refused by the size their header claims, before they are decoded: a few hundred
// bytes of PNG claiming 60,000 x 60,000 pixels, or anything over the cap on a side; a photo over
// the cap is scaled down as it is decoded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/JpegDecoder.h"
#include "engine/PictureSize.h"
#include "engine/PngFile.h"
#include "engine/Renderer.h"

using namespace engine;

namespace {

uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string chunk(const std::string& type, const std::string& data) {
    return be32(uint32_t(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed PNG head claiming w x h RGBA pixels, with a little zlib data: the shape of the
// bomb that was found (312 bytes, 60,000 x 60,000).
std::string pngBomb(uint32_t w, uint32_t h) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    const std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    // zlib: one stored block of 256 zero bytes, then its Adler-32.
    std::string idat = "\x78\x01";
    idat += std::string("\x01\x00\x01\xff\xfe", 5) + std::string(256, '\0');
    idat += be32(0x01000001u);  // adler32 of 256 zeros: a = 1, b = 256
    return signature + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", "");
}

std::string png(int w, int h) { return encodePng(std::vector<unsigned char>(size_t(w) * h * 4, 200), w, h); }

std::string jpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0xff336699);
    std::string out;
    char* buf = nullptr;
    // A file of this process's own: the tests run side by side, each case in its own process.
    static int made = 0;
    const std::string path =
        testing::TempDir() + "otipele-picture-" + std::to_string(getpid()) + "-" + std::to_string(++made) + ".jpg";
    if (IMG_SaveJPG(s, path.c_str(), 90) == 0) {
        size_t n = 0;
        buf = static_cast<char*>(SDL_LoadFile(path.c_str(), &n));
        if (buf) out.assign(buf, n);
        SDL_free(buf);
    }
    std::remove(path.c_str());
    SDL_FreeSurface(s);
    return out;
}

struct SoftwareRenderer {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdl);
    ~SoftwareRenderer() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

}  // namespace

TEST(PictureSize, TheHeaderGivesTheSizeOfAPngOrJpeg) {
    const auto p = probePicture(png(37, 5));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->format, PictureSize::Format::Png);
    EXPECT_EQ(p->width, 37);
    EXPECT_EQ(p->height, 5);
    const auto bomb = probePicture(pngBomb(60000, 60000));
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->width, 60000);
    const std::string j = jpeg(33, 21);
    ASSERT_FALSE(j.empty());
    const auto q = probePicture(j);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->format, PictureSize::Format::Jpeg);
    EXPECT_EQ(q->width, 33);
    EXPECT_EQ(q->height, 21);
    for (const std::string& bad : {std::string(), std::string("GIF89a\x10\x00\x10\x00", 10), png(4, 4).substr(0, 20),
                                   std::string("\xff\xd8\xff\xd9", 4), std::string("\xff\xd8\xff\xe0\x00", 5)})
        EXPECT_FALSE(probePicture(bad)) << bad.size() << " bytes";
}

TEST(PictureSize, PicturesOverTheCapAreRefusedBeforeTheyAreDecoded) {
    SoftwareRenderer r;
    ASSERT_NE(r.sdl, nullptr);
    struct Case {
        const char* what;
        std::string bytes;
        int width;  // 0: refused
    } cases[] = {
        {"at the cap", png(kMaxPictureSide, 1), kMaxPictureSide},
        {"one wider than the cap", png(kMaxPictureSide + 1, 1), 0},
        {"one taller than the cap", png(1, kMaxPictureSide + 1), 0},
        {"a 60,000 x 60,000 bomb", pngBomb(60000, 60000), 0},
        {"a photo", jpeg(40, 30), 40},
        // A photo over the cap is taken in, scaled as it is decoded by the first step that fits.
        {"a wide photo", jpeg(5000, 60), 2500},
        {"a very tall photo", jpeg(40, 20000), 5},
        {"a photo too wide even at an eighth", jpeg(33000, 8), 0},
        {"a picture of another kind", std::string("BM") + std::string(60, '\0'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = r.renderer->fromPng(c.bytes);
        if (c.width == 0) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->width(), c.width);
        }
    }
}

TEST(PictureSize, APhotoIsScaledByTheFirstStepThatFitsAndDamageIsRefused) {
    struct Case {
        int w, h, side;
        int wantW, wantH;  // 0: refused
    } cases[] = {
        {64, 48, 64, 64, 48}, {65, 48, 64, 33, 24}, {300, 10, 64, 38, 2}, {600, 8, 64, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " within " + std::to_string(c.side));
        const std::string bytes = jpeg(c.w, c.h);
        ASSERT_FALSE(bytes.empty());
        const auto p = decodeJpegWithin(bytes, c.side);
        ASSERT_EQ(p.has_value(), c.wantW != 0);
        if (!p) continue;
        EXPECT_EQ(p->width, c.wantW);
        EXPECT_EQ(p->height, c.wantH);
        ASSERT_EQ(p->pixels.size(), size_t(c.wantW) * c.wantH * 4);
        // The fill colour survives (0xff336699 as RGBA32 in memory: 99 66 33 ff), give or take
        // what JPEG does to it.
        EXPECT_NEAR(p->pixels[0], 0x99, 6);
        EXPECT_NEAR(p->pixels[2], 0x33, 6);
        EXPECT_EQ(p->pixels[3], 255);
    }
    const std::string good = jpeg(64, 64);
    for (const std::string& bad : {std::string(), good.substr(0, 40), std::string("\xff\xd8\xff\xd9", 4)})
        EXPECT_FALSE(decodeJpegWithin(bad, 4096)) << bad.size() << " bytes";
}
