// Photos from outside the app: hostile files refused or brought down within a second and 300 MB
// (each decoded in a child process of its own, so a crash, the time and the peak memory are its
// alone), the EXIF orientation of a phone's JPEG applied, and the worker handing results back
// through the queue.
#include "engine/PhotoDecoder.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;

namespace {

// The card's rule: at most 2048 on the longer side, whole pixels.
std::pair<int, int> atMost2048(int w, int h) {
    const int longer = std::max(w, h);
    if (longer <= 2048) return {w, h};
    return {int(int64_t(w) * 2048 / longer), int(int64_t(h) * 2048 / longer)};
}

std::string pngOf(int w, int h) {
    Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    for (size_t i = 0; i < p.rgba.size(); i += 4) p.rgba[i] = 200, p.rgba[i + 2] = 40, p.rgba[i + 3] = 255;
    return p.png();
}

// A PNG signature and header claiming w x h, and nothing after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int k = 24; k >= 0; k -= 8) s += char(v >> k & 0xff);
    s += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return s;
}

// The EXIF block that says how a picture is turned: "Exif", a big-endian TIFF header and one
// IFD entry, Orientation (0x0112), a SHORT.
std::string exifOrientation(int o) {
    std::string s("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    s += char(0);
    s += char(o);
    s += std::string(2, '\0') + std::string(4, '\0');  // value padding, no next IFD
    return s;
}

// A JPEG of w x h: the left half red, the right half blue, the top row band green, so every turn
// of it can be told apart. Made row by row, so a large one takes little memory.
// manyScans: a progressive script of one scan for the DC and two for every AC coefficient of
// every component, 379 in all, as a decoding bomb would have (by the thousand).
std::string jpegOf(int w, int h, int orientation = 0, bool progressive = false, bool manyScans = false) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 80, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    std::vector<jpeg_scan_info> scans;
    if (manyScans) {
        scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        for (int comp = 0; comp < 3; ++comp)
            for (int k = 1; k <= 63; ++k) {
                scans.push_back({1, {comp, 0, 0, 0}, k, k, 0, 1});
                scans.push_back({1, {comp, 0, 0, 0}, k, k, 1, 0});
            }
        c.scan_info = scans.data();
        c.num_scans = int(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    if (orientation) {
        const std::string exif = exifOrientation(orientation);
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()), unsigned(exif.size()));
    }
    std::vector<unsigned char> row(size_t(w) * 3);
    while (c.next_scanline < c.image_height) {
        const bool top = c.next_scanline < JDIMENSION(std::max(1, h / 5));
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &row[size_t(x) * 3];
            if (top) p[0] = 0, p[1] = 220, p[2] = 0;
            else if (x < w / 2) p[0] = 230, p[1] = 20, p[2] = 20;
            else p[0] = 20, p[1] = 20, p[2] = 230;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::string bytes(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&c);
    free(out);
    return bytes;
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

struct Outcome {
    int fault = -1, width = 0, height = 0;
    double seconds = 0, peakMb = 0;
    bool exited = false;
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Decodes in a child process: its processor time (the same on a busy machine as on an idle one;
// the decoding is one thread), its peak memory over what it held before, and whether it came back
// at all.
Outcome decodeApart(const std::function<std::string()>& makeBytes) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string bytes = makeBytes();
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts from here
        const long before = statusKb("VmRSS:");
        const double t0 = cpuSeconds();
        const DecodedPhoto p = decodePhoto(bytes, atMost2048);
        Outcome o;
        o.seconds = cpuSeconds() - t0;
        o.peakMb = double(statusKb("VmHWM:") - before) / 1024;
        o.fault = int(p.fault), o.width = p.picture.width, o.height = p.picture.height;
        o.exited = true;
        if (write(fds[1], &o, sizeof o) != ssize_t(sizeof o)) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    Outcome o;
    if (read(fds[0], &o, sizeof o) != ssize_t(sizeof o)) o = {};
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) o.exited = false;
    return o;
}

}  // namespace

TEST(PhotoDecoder, HostilePhotosAreRefusedOrBroughtDownWithinASecondAnd300MB) {
    const std::string bigJpeg = jpegOf(10000, 7500);
    const std::string photoJpeg = jpegOf(4000, 3000);
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        PhotoFault fault;
        int width, height;  // of the result, when taken
    };
    const Case cases[] = {
        {"an SVG named as a PNG, claiming 30000 x 30000",
         [] { return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='30000' height='30000'><rect "
                                 "width='30000' height='30000' fill='red'/></svg>"); },
         PhotoFault::NotAPicture, 0, 0},
        {"a BMP header claiming 30000 x 30000",
         [] {
             std::string b("BM", 2);
             b += std::string(152, '\0');
             b[18] = char(0x30), b[19] = char(0x75), b[22] = char(0x30), b[23] = char(0x75);
             return b;
         },
         PhotoFault::NotAPicture, 0, 0},
        {"a GIF", [] { return std::string("GIF89a\x10\x00\x10\x00", 10); }, PhotoFault::NotAPicture, 0, 0},
        {"nothing at all", [] { return std::string(); }, PhotoFault::NotAPicture, 0, 0},
        {"a PNG header claiming 12000 x 12000", [] { return pngHeader(12000, 12000); }, PhotoFault::TooLarge, 0, 0},
        {"a PNG header claiming 30000 x 30000", [] { return pngHeader(30000, 30000); }, PhotoFault::TooLarge, 0, 0},
        {"a JPEG header claiming 12000 x 9000",
         [] { return std::string("\xff\xd8\xff\xc0\x00\x11\x08\x23\x28\x2e\xe0\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 21); },
         PhotoFault::TooLarge, 0, 0},
        {"65 MB of a PNG", [] { return pngHeader(100, 100) + std::string(65 << 20, 'x'); }, PhotoFault::TooManyBytes, 0, 0},
        {"a PNG cut short", [] { return pngOf(300, 200).substr(0, 80); }, PhotoFault::Damaged, 0, 0},
        {"a PNG with no data after a good header", [] { return pngHeader(400, 300); }, PhotoFault::Damaged, 0, 0},
        {"a JPEG cut after its header", [&] { return photoJpeg.substr(0, 2000); }, PhotoFault::None, 2048, 1536},
        {"a PNG of 4000 x 3000", [] { return pngOf(4000, 3000); }, PhotoFault::None, 2048, 1536},
        {"a PNG of 300 x 400", [] { return pngOf(300, 400); }, PhotoFault::None, 300, 400},
        {"a JPEG of 4000 x 3000", [&] { return photoJpeg; }, PhotoFault::None, 2048, 1536},
        {"a JPEG of 10000 x 7500, decoded at a quarter", [&] { return bigJpeg; }, PhotoFault::None, 2048, 1536},
        {"a progressive JPEG of 3000 x 4000", [] { return jpegOf(3000, 4000, 0, true); }, PhotoFault::None, 1536, 2048},
        {"a progressive JPEG of 379 scans", [] { return jpegOf(64, 64, 0, false, true); }, PhotoFault::Damaged, 0, 0},
        {"a PNG of 4000 x 4000", [] { return pngOf(4000, 4000); }, PhotoFault::None, 2048, 2048},
        {"a PNG of 4000 x 4001", [] { return pngHeader(4000, 4001); }, PhotoFault::TooLarge, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = decodeApart(c.bytes);
        ASSERT_TRUE(o.exited) << "the decoding crashed";
        EXPECT_EQ(o.fault, int(c.fault));
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
        EXPECT_LT(o.seconds, 1.0);
        EXPECT_LT(o.peakMb, 300.0);
        std::printf("  %-50s %6.3f s %7.1f MB\n", c.what, o.seconds, o.peakMb);
    }
}

TEST(PhotoDecoder, APhonesOrientationIsApplied) {
    // Stored 400 x 300 with the green band along the top; each orientation shows it elsewhere.
    struct Case {
        int orientation;
        int width, height;
        int greenX, greenY;  // a point in the band as shown
        int redX, redY;      // a point of the red half as shown
    };
    const Case cases[] = {
        {1, 400, 300, 200, 20, 50, 200},   // as stored
        {3, 400, 300, 200, 280, 350, 100}, // upside down
        {6, 300, 400, 280, 200, 100, 50},  // a phone held upright: turned a quarter clockwise
        {8, 300, 400, 20, 200, 200, 350},  // held the other way
        {2, 400, 300, 200, 20, 350, 200},  // mirrored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const std::string bytes = jpegOf(400, 300, c.orientation);
        EXPECT_EQ(jpegOrientation(bytes), c.orientation);
        const DecodedPhoto p = decodePhoto(bytes, atMost2048);
        ASSERT_EQ(p.fault, PhotoFault::None);
        EXPECT_EQ(p.picture.width, c.width);
        EXPECT_EQ(p.picture.height, c.height);
        const uint32_t green = p.picture.pixel(c.greenX, c.greenY), red = p.picture.pixel(c.redX, c.redY);
        EXPECT_GT(int(green >> 16 & 0xff), 180) << std::hex << green;
        EXPECT_GT(int(red >> 24), 180) << std::hex << red;
        EXPECT_LT(int(red >> 8 & 0xff), 80) << std::hex << red;
    }
    EXPECT_EQ(jpegOrientation(pngOf(4, 4)), 1);
    EXPECT_EQ(jpegOrientation("\xff\xd8 no exif"), 1);
}

TEST(PhotoDecoder, TheWorkerHandsItsResultToTheQueue) {
    for (bool repeatable : {true, false}) {
        SCOPED_TRACE(repeatable ? "repeatable" : "whenever ready");
        MainQueue queue;
        DecodedPhoto got;
        bool arrived = false;
        {
            PhotoDecoder decoder(queue, repeatable);
            decoder.decode(pngOf(300, 200), atMost2048, [&](DecodedPhoto p) {
                got = std::move(p);
                arrived = true;
            });
            EXPECT_FALSE(arrived) << "never on the caller's own turn";
            if (repeatable) {
                EXPECT_EQ(queue.drain(), 1) << "the result is there at the next drain";
                EXPECT_TRUE(arrived);
            }
        }  // waits for the worker
        queue.drain();
        ASSERT_TRUE(arrived);
        EXPECT_EQ(got.picture.width, 300);
    }
}
