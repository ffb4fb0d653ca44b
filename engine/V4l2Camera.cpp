/*
 * Takes one still from a Linux video device, or reads the newest picture in a folder when no
 * device can capture. takePicture picks the source on the calling thread and hands the job to
 * startWorker, whose thread posts the resulting bytes to the queue, where the callback runs. Both
 * jobs are static methods working on a copied path, so the thread shares just queue_ and busy_
 * with the object. attach must come before takePicture, which does nothing without a queue.
 */
#include "engine/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/JpegDecoder.h"
#include "engine/PhotoDecoder.h"
#include "engine/PictureSize.h"
#include "engine/PicturesFolder.h"
#include "engine/PngFile.h"

namespace engine {
namespace {

constexpr int kMaxDevices = 16;
constexpr int kWantedWidth = 1280, kWantedHeight = 720;

int xioctl(int fd, unsigned long request, void* arg) {
    int r;
    // A signal can interrupt the call before it has done its work, so EINTR is tried again. Other
    // failures return -1 with errno intact, which capture needs to recognise EAGAIN.
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

unsigned char clamp255(int v) { return (unsigned char)std::clamp(v, 0, 255); }

bool canCapture(int fd) {
    v4l2_capability cap{};
    if (xioctl(fd, VIDIOC_QUERYCAP, &cap) < 0) return false;
    // capabilities covers the whole physical device, device_caps just the node that was opened. A
    // webcam's metadata node could pass a test on capabilities although it gives no pictures.
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

// A JPEG frame decoded (scaled down as it is decoded when it is over the picture cap) and encoded
// again as PNG.
std::string jpegToPng(const void* data, size_t size) {
    const auto photo = decodeJpegWithin(std::string(static_cast<const char*>(data), size), kMaxPictureSide);
    return photo ? encodePng(photo->pixels, photo->width, photo->height) : std::string();
}

}  // namespace

V4l2Camera::V4l2Camera(std::vector<std::string> devices, std::string photoFolder)
    : devices_(std::move(devices)), photoFolder_(std::move(photoFolder)) {
    if (photoFolder_.empty()) photoFolder_ = defaultPhotoFolder();
    if (devices_.empty())
        for (int i = 0; i < kMaxDevices; ++i) devices_.push_back("/dev/video" + std::to_string(i));
}

// The worker uses queue_ and busy_ through this, so it must end before the members go.
V4l2Camera::~V4l2Camera() { finish(); }

std::string V4l2Camera::findDevice() const {
    for (const auto& d : devices_) {
        int fd = open(d.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        const bool ok = canCapture(fd);
        close(fd);
        if (ok) return d;
    }
    return {};
}

std::string V4l2Camera::defaultPhotoFolder() {
    const std::string pictures = picturesFolder();
    return pictures.empty() ? std::string() : pictures + "/Otipele/photos";
}

std::string V4l2Camera::newestPhoto() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string best;
    fs::file_time_type bestTime{};
    // A failed query on one entry does not end the listing: continue still runs increment(ec),
    // which resets ec before the loop tests it.
    for (fs::directory_iterator it(photoFolder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto bytes = it->file_size(ec);
        if (ec || bytes > kMaxPhotoBytes) continue;
        std::string ext = it->path().extension().string();
        for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".png" && ext != ".jpg" && ext != ".jpeg") continue;
        const auto t = it->last_write_time(ec);
        // The newest; of equal times the first by name, so the choice does not depend on the listing.
        if (best.empty() || t > bestTime || (t == bestTime && it->path().string() < best)) {
            best = it->path().string();
            bestTime = t;
        }
    }
    return best;
}

bool V4l2Camera::available() const { return !findDevice().empty() || !newestPhoto().empty(); }

void V4l2Camera::takePicture(std::function<void(std::string)> onPicture) {
    if (!queue_) return;
    if (!onPicture) onPicture = [](std::string) {};
    if (busy_) {
        queue_->post([onPicture = std::move(onPicture)] { onPicture(""); });
        return;
    }
    if (const std::string device = findDevice(); !device.empty()) {
        startWorker([device] { return capture(device); }, std::move(onPicture));
        return;
    }
    // No camera: the newest picture in the photo folder, if any, stands in for a photo.
    const std::string file = newestPhoto();
    startWorker([file] { return file.empty() ? std::string() : readPhoto(file); }, std::move(onPicture));
}

void V4l2Camera::startWorker(std::function<std::string()> work, std::function<void(std::string)> onPicture) {
    // Assigning to a thread that is still joinable terminates the program, even when its function
    // has returned.
    if (worker_.joinable()) worker_.join();  // the previous capture has finished (not busy)
    busy_ = true;
    worker_ = std::thread([this, work = std::move(work), onPicture = std::move(onPicture)] {
        std::string picture = work();
        queue_->post([onPicture, picture = std::move(picture)] { onPicture(picture); });
        busy_ = false;
    });
}

std::string V4l2Camera::readPhoto(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    char chunk[1 << 16];
    // The last read usually comes up short and sets the fail state, so gcount tells whether it
    // brought bytes: a file of 70000 arrives as 65536 and then 4464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, size_t(in.gcount()));
        if (bytes.size() > kMaxPhotoBytes) return {};
    }
    return bytes;
}

// Works in integers scaled by 256: adding 128 rounds, and the shift by 8 scales back. Luma 235
// with both chroma bytes at 128 gives c = 219, and (298 * 219 + 128) >> 8 = 255, which is white;
// luma 16 gives 0.
std::vector<unsigned char> V4l2Camera::yuyvToRgba(const unsigned char* yuyv, int w, int h, int stride) {
    std::vector<unsigned char> out(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = yuyv + size_t(y) * size_t(stride);
        unsigned char* o = out.data() + size_t(y) * size_t(w) * 4;
        for (int x = 0; x < w; ++x) {
            // Two neighbouring pixels share the four bytes Y0 U Y1 V. Pixel 3 takes its luma from
            // row[6], and U in row[5] and V in row[7] along with pixel 2.
            const unsigned char* pair = row + (x / 2) * 4;
            const int c = int(pair[(x % 2) * 2]) - 16, d = int(pair[1]) - 128, e = int(pair[3]) - 128;
            o[x * 4 + 0] = clamp255((298 * c + 409 * e + 128) >> 8);
            o[x * 4 + 1] = clamp255((298 * c - 100 * d - 208 * e + 128) >> 8);
            o[x * 4 + 2] = clamp255((298 * c + 516 * d + 128) >> 8);
            o[x * 4 + 3] = 255;
        }
    }
    return out;
}

std::string V4l2Camera::capture(const std::string& device) {
    int fd = open(device.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    std::string png;
    struct Mapped {
        void* start;
        size_t length;
    };
    std::vector<Mapped> buffers;
    bool streaming = false;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;

    // The body runs once, so that break leads to the cleanup below, where streaming and buffers
    // tell what has to be undone. A break inside a for loop leaves just that loop, which is why
    // mapped is tested afterwards.
    do {
        if (!canCapture(fd)) break;
        // Uncompressed first: some webcams' Motion-JPEG frames lack the tables a decoder needs.
        v4l2_format fmt{};
        uint32_t chosen = 0;
        for (uint32_t want : {uint32_t(V4L2_PIX_FMT_YUYV), uint32_t(V4L2_PIX_FMT_MJPEG)}) {
            fmt = {};
            fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            fmt.fmt.pix.width = kWantedWidth;
            fmt.fmt.pix.height = kWantedHeight;
            fmt.fmt.pix.pixelformat = want;
            fmt.fmt.pix.field = V4L2_FIELD_ANY;
            // A driver may accept the call and still substitute another format or size, so the
            // format is compared here and the size is read back from fmt.
            if (xioctl(fd, VIDIOC_S_FMT, &fmt) == 0 && fmt.fmt.pix.pixelformat == want) {
                chosen = want;
                break;
            }
        }
        const int w = int(fmt.fmt.pix.width), h = int(fmt.fmt.pix.height);
        const int stride = std::max(int(fmt.fmt.pix.bytesperline), w * 2);
        if (!chosen || w <= 0 || h <= 0) break;

        v4l2_requestbuffers req{};
        req.count = 2;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        if (xioctl(fd, VIDIOC_REQBUFS, &req) < 0 || req.count < 1) break;
        bool mapped = true;
        for (uint32_t i = 0; i < req.count && mapped; ++i) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            b.index = i;
            if (xioctl(fd, VIDIOC_QUERYBUF, &b) < 0) {
                mapped = false;
                break;
            }
            void* p = mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, b.m.offset);
            if (p == MAP_FAILED) {
                mapped = false;
                break;
            }
            // Recorded before it is queued, so that the buffer is unmapped below even if
            // VIDIOC_QBUF fails.
            buffers.push_back({p, b.length});
            if (xioctl(fd, VIDIOC_QBUF, &b) < 0) mapped = false;
        }
        if (!mapped || xioctl(fd, VIDIOC_STREAMON, &type) < 0) break;
        streaming = true;

        int got = 0;
        // Four frames are dequeued and dropped, and the fifth is encoded. EAGAIN uses up one of
        // the 20 tries without counting as a frame, so the loop is sure to end.
        for (int tries = 0; got < kFramesToSettle && tries < 4 * kFramesToSettle; ++tries) {
            pollfd pfd{fd, POLLIN, 0};
            if (poll(&pfd, 1, kFrameTimeoutMs) <= 0) break;
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            if (xioctl(fd, VIDIOC_DQBUF, &b) < 0) {
                if (errno == EAGAIN) continue;
                break;
            }
            if (++got == kFramesToSettle && b.index < buffers.size()) {
                const auto* data = static_cast<const unsigned char*>(buffers[b.index].start);
                const size_t used = std::min<size_t>(b.bytesused, buffers[b.index].length);
                // A short YUYV frame leaves png empty, since the conversion would read past its
                // data. At 1280 by 720 with a stride of 2560 a frame needs 1843200 bytes.
                if (chosen == V4L2_PIX_FMT_YUYV && used >= size_t(stride) * size_t(h))
                    png = encodePng(yuyvToRgba(data, w, h, stride), w, h);
                else if (chosen == V4L2_PIX_FMT_MJPEG && used > 0)
                    png = jpegToPng(data, used);
            }
            // The buffer goes back only after encoding, because the driver may then overwrite it.
            xioctl(fd, VIDIOC_QBUF, &b);
        }
    } while (false);

    if (streaming) xioctl(fd, VIDIOC_STREAMOFF, &type);
    for (auto& m : buffers) munmap(m.start, m.length);
    close(fd);
    return png;
}

}  // namespace engine
