// The desktop camera: one still picture from the first V4L2 capture device (/dev/videoN) that
// offers YUYV or Motion-JPEG frames, taken on a worker thread and handed back as PNG bytes
// through the MainQueue. A desktop with no camera takes the newest picture (PNG or JPEG, of at
// most kMaxPhotoBytes) the user has put in the photo folder (Pictures/Otipele/photos) instead,
// read on the worker thread too; with neither, or when the capture fails, the picture is empty
// and the camera counts as absent. Owned by the WindowedPlatform; takePicture on the main thread
// only. The destructor waits for a capture under way.
#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/Services.h"

namespace engine {

class V4l2Camera : public CameraService {
public:
    static constexpr int kFramesToSettle = 5;  // the first frames of a webcam are dark or blurred
    static constexpr int kFrameTimeoutMs = 2000;

    // devices: the files to try, in order (default /dev/video0 to /dev/video15).
    // photoFolder empty: defaultPhotoFolder().
    explicit V4l2Camera(std::vector<std::string> devices = {}, std::string photoFolder = "");
    static std::string defaultPhotoFolder();  // the pictures folder + "/Otipele/photos"
    // The newest picture file in the photo folder, or "". Larger files are passed over unread.
    std::string newestPhoto() const;
    std::string photoFolder() const override { return photoFolder_; }
    ~V4l2Camera() override;
    void attach(MainQueue& queue) { queue_ = &queue; }

    // Waits for a capture under way; its picture is still posted.
    void finish() {
        if (worker_.joinable()) worker_.join();
    }

    bool available() const override;
    void takePicture(std::function<void(std::string)> onPicture) override;

    // YUYV 4:2:2 (two pixels in four bytes) to RGBA, by the BT.601 studio-range formulas.
    static std::vector<unsigned char> yuyvToRgba(const unsigned char* yuyv, int w, int h, int stride);
    // The first device that can capture video, or "".
    std::string findDevice() const;

private:
    static std::string capture(const std::string& device);
    // The file's bytes, or "" when it is larger than kMaxPhotoBytes (it may have grown since).
    static std::string readPhoto(const std::string& file);
    void startWorker(std::function<std::string()> work, std::function<void(std::string)> onPicture);

    std::vector<std::string> devices_;
    std::string photoFolder_;
    MainQueue* queue_ = nullptr;
    std::thread worker_;
    std::atomic<bool> busy_{false};
};

}  // namespace engine
