// One JSON record per file, replaced atomically: the new bytes go to a temporary file in the same
// directory, are flushed to disk, and the temporary is renamed over the old file (rename within
// one directory is atomic on POSIX), then the directory itself is flushed so the rename survives a
// power cut. A reader therefore sees the old record or the new one, never a half-written file.
#include "engine/RecordStore.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Temporary files start with this; no valid key can, so they never read as records.
constexpr std::string_view kTempPrefix = ".tmp-";
// A record is a few bytes; anything much larger is not ours and reads as missing.
constexpr off_t kMaxRecordBytes = 4 << 20;

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

bool readAll(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxRecordBytes) {
        ::close(fd);
        return false;
    }
    out.clear();
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
        if (off_t(out.size()) > kMaxRecordBytes) {
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// mkdir -p; failures show up later as failed writes.
void makeDirectories(const std::string& dir) {
    std::string path;
    size_t i = 0;
    while (i <= dir.size()) {
        size_t slash = dir.find('/', i);
        if (slash == std::string::npos) slash = dir.size();
        path = dir.substr(0, slash);
        if (!path.empty()) ::mkdir(path.c_str(), 0700);
        i = slash + 1;
    }
}

// Removes temporaries ".tmp-KEY.PID" whose writer is no longer running (it died mid-write).
void sweepStrayTemporaries(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.compare(0, kTempPrefix.size(), kTempPrefix) != 0) continue;
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot + 1 >= name.size()) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + dot + 1, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == long(::getpid())) continue;
        if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH) ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(d);
}

}  // namespace

RecordStore::RecordStore(std::string directory) : dir_(std::move(directory)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (dir_.empty()) dir_ = ".";
    makeDirectories(dir_);
    sweepStrayTemporaries(dir_);
}

bool RecordStore::validKey(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    if (key.size() > 200) return false;  // keeps the file name and its temporary under NAME_MAX
    if (key.compare(0, kTempPrefix.size(), kTempPrefix) == 0) return false;
    for (char c : key)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

bool RecordStore::write(const std::string& key, const Value& value) {
    if (!validKey(key)) return false;
    const std::string bytes = formatRecord(value);

    const std::string target = dir_ + "/" + key;
    // The writer's pid in the name keeps two running copies of the app from writing into one
    // temporary; strays left by a crash are swept when a store is next opened.
    const std::string temp = dir_ + "/" + std::string(kTempPrefix) + key + "." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    syncDirectory(dir_);
    return true;
}

std::optional<Value> RecordStore::read(const std::string& key) const {
    if (!validKey(key)) return std::nullopt;
    std::string bytes;
    if (!readAll(dir_ + "/" + key, bytes)) return std::nullopt;
    return parseRecord(bytes);
}

std::string RecordStore::formatRecord(const Value& value) {
    Value record;
    record.set("value", value);
    return record.toJson();
}

std::optional<Value> RecordStore::parseRecord(const std::string& bytes) {
    auto record = Value::fromJson(bytes);
    // Anything but a record holding "value" is damage, and damage reads as missing.
    if (!record || !record->isMap()) return std::nullopt;
    const auto& fields = record->asMap();
    auto it = fields.find("value");
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

bool RecordStore::remove(const std::string& key) {
    if (!validKey(key)) return false;
    if (::unlink((dir_ + "/" + key).c_str()) != 0) return errno == ENOENT;
    syncDirectory(dir_);
    return true;
}

std::string RecordStore::defaultDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/otipele";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/otipele";
}

}  // namespace engine
