// One JSON record per file, replaced atomically: the new bytes go to a temporary file in the same
// directory, are flushed to disk, and the temporary is renamed over the old file (rename within
// one directory is atomic on POSIX), then the directory itself is flushed so the rename survives a
// power cut. A reader therefore sees the old record or the new one, never a half-written file.
// Each value is written twice, to the key's file and to a second slot beside it, as two files of
// their own: a file damaged later (by the disk, another program, a person) still leaves the
// value in the other slot to read.
// The store's thread takes the writes queued by writeSoon() one at a time, in order; write() joins
// the same queue whenever anything is waiting or being committed, so the order the calls were made
// in is the order the files change in, and a kill at any moment leaves a prefix of the writes done.
#include "engine/RecordStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string_view>

namespace engine {
namespace {

// The store's own files start with these; no valid key can, so they never read as records.
constexpr std::string_view kTempPrefix = ".tmp-";
constexpr std::string_view kCopyPrefix = ".copy-";
constexpr std::string_view kAsidePrefix = ".aside-";
// A record is a few bytes; anything much larger is not ours and cannot be read.
constexpr off_t kMaxRecordBytes = 4 << 20;

bool startsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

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

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// mkdir -p; failures show up later as an unusable directory.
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

// Temporaries are ".tmp-KEY.PID.rRANDOM": the pid lets the sweep tell a dead writer's from a
// running one's, the random part keeps anyone from naming the file in advance.
std::string randomPart() {
    static std::random_device device;
    char buf[20];
    std::snprintf(buf, sizeof buf, "r%08x%08x", unsigned(device()), unsigned(device()));
    return buf;
}

std::string tempName(const std::string& key) {
    return std::string(kTempPrefix) + key + "." + std::to_string(::getpid()) + "." + randomPart();
}

// Writes bytes into a new temporary that did not exist before (a link planted under its name is
// never followed); its name, or empty on failure.
std::string writeTemp(const std::string& dir, const std::string& key, const std::string& bytes, bool flush) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = tempName(key);
        const std::string path = dir + "/" + name;
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        bool ok = writeAll(fd, bytes) && (!flush || ::fsync(fd) == 0);
        ok = ::close(fd) == 0 && ok;
        if (ok) return name;
        ::unlink(path.c_str());
        return {};
    }
    return {};
}

// The pid of a temporary's writer, or -1 when the name is not one of ours.
long writerOf(const std::string& name) {
    if (!startsWith(name, kTempPrefix)) return -1;
    size_t end = name.size();
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return -1;
    // Temporaries of earlier versions end with the pid itself.
    if (name[dot + 1] == 'r') {
        end = dot;
        dot = name.rfind('.', dot - 1);
        if (dot == std::string::npos || dot < kTempPrefix.size()) return -1;
    }
    const std::string digits = name.substr(dot + 1, end - dot - 1);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) return -1;
    return std::strtol(digits.c_str(), nullptr, 10);
}

// Removes temporaries whose writer is no longer running (it died mid-write).
void sweepStrayTemporaries(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        const long pid = writerOf(name);
        if (pid <= 0 || pid == long(::getpid())) continue;
        if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH) ::unlink((dir + "/" + name).c_str());
    }
    ::closedir(d);
}

// Every store alive in the process, for flushAll().
std::mutex registryMutex;
std::set<RecordStore*> registry;

}  // namespace

RecordStore::RecordStore(std::string directory) : dir_(std::move(directory)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (dir_.empty()) dir_ = ".";
    makeDirectories(dir_);
    problem_ = unsafeDirectory(dir_);
    if (problem_.empty()) sweepStrayTemporaries(dir_);
    std::lock_guard lock(registryMutex);
    registry.insert(this);
}

RecordStore::~RecordStore() {
    {
        std::lock_guard lock(registryMutex);
        registry.erase(this);
    }
    flush();
    {
        std::lock_guard lock(mu_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void RecordStore::flushAll() {
    std::lock_guard lock(registryMutex);
    for (RecordStore* store : registry) store->flush();
}

void RecordStore::flush() {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [this] { return queue_.empty() && !inFlight_; });
}

void RecordStore::enqueue(const std::string& key, Value value) {
    if (!queue_.empty() && queue_.back().key == key) {
        queue_.back().value = std::move(value);  // nothing waits between them: the older one is moot
    } else {
        queue_.push_back({key, std::move(value)});
    }
    if (!worker_.joinable()) worker_ = std::thread(&RecordStore::work, this);
}

void RecordStore::work() {
    std::unique_lock lock(mu_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || (!queue_.empty() && !inFlight_); });
        if (queue_.empty() || inFlight_) {
            if (stopping_) return;
            continue;
        }
        inFlight_ = std::move(queue_.front());
        queue_.pop_front();
        const Pending p = *inFlight_;
        lock.unlock();
        commit(p.key, p.value);
        lock.lock();
        inFlight_.reset();
        changed_.notify_all();
    }
}

void RecordStore::writeSoon(const std::string& key, Value value) {
    if (!validKey(key) || !problem_.empty()) return;
    {
        std::lock_guard lock(mu_);
        enqueue(key, std::move(value));
    }
    changed_.notify_all();
}

std::string RecordStore::unsafeDirectory(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return "the data folder '" + dir + "' cannot be opened";
    if (!S_ISDIR(st.st_mode)) return "'" + dir + "' is not a folder";
    if (st.st_uid != ::geteuid()) return "the data folder '" + dir + "' belongs to another user";
    // A group of one's own (where each user has a private group) is no one else; any other group,
    // or everyone, could plant files and links here.
    const bool othersWrite = (st.st_mode & S_IWOTH) || ((st.st_mode & S_IWGRP) && st.st_gid != ::getegid());
    if (othersWrite) return "the data folder '" + dir + "' can be written by other users";
    return {};
}

bool RecordStore::validKey(const std::string& key) {
    if (key.empty() || key == "." || key == "..") return false;
    if (key.size() > 200) return false;  // keeps the file name and its temporary under NAME_MAX
    for (auto prefix : {kTempPrefix, kCopyPrefix, kAsidePrefix})
        if (startsWith(key, prefix)) return false;
    for (char c : key)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

std::string RecordStore::lockedRecord(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return errno == EACCES ? dir : std::string();
    std::string locked;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || startsWith(name, kTempPrefix) || startsWith(name, kAsidePrefix)) continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd >= 0) {
            ::close(fd);
        } else if (errno == EACCES || errno == EPERM) {
            locked = path;
            break;
        }
    }
    ::closedir(d);
    return locked;
}

std::string RecordStore::copyName(const std::string& key) { return std::string(kCopyPrefix) + key; }

std::string RecordStore::asideName(const std::string& key, int n) {
    return std::string(kAsidePrefix) + key + "." + std::to_string(n);
}

RecordStore::Read RecordStore::readFile(const std::string& name, Value& out) const {
    // Not blocking (a FIFO planted here would hang the open for ever), not following a link, and
    // nothing but a regular file of a record's size.
    int fd = ::open((dir_ + "/" + name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? Read::Missing : Read::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxRecordBytes) {
        ::close(fd);
        return Read::Unreadable;
    }
    std::string bytes;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return Read::Unreadable;
        }
        if (n == 0) break;
        bytes.append(buf, size_t(n));
        if (off_t(bytes.size()) > kMaxRecordBytes) {
            ::close(fd);
            return Read::Unreadable;
        }
    }
    ::close(fd);
    auto value = parseRecord(bytes);
    if (!value) return Read::Unreadable;
    out = std::move(*value);
    return Read::Ok;
}

bool RecordStore::usable(const std::string& name, const std::string& key) const {
    Value v;
    const Read r = readFile(name, v);
    return r == Read::Missing || (r == Read::Ok && accepted(key, v));
}

bool RecordStore::accepted(const std::string& key, const Value& v) const { return !accepts_ || accepts_(key, v); }

bool RecordStore::moveAside(const std::string& name) {
    const std::string path = dir_ + "/" + name;
    struct stat st {};
    for (int n = 0; n < kAsideSlots; ++n) {
        const std::string aside = dir_ + "/" + asideName(name, n);
        if (::lstat(aside.c_str(), &st) == 0) continue;
        return ::rename(path.c_str(), aside.c_str()) == 0;
    }
    // Every slot is taken: the last one gives way, so that the key can still be written.
    return ::rename(path.c_str(), (dir_ + "/" + asideName(name, kAsideSlots - 1)).c_str()) == 0;
}

bool RecordStore::write(const std::string& key, const Value& value) {
    if (!validKey(key) || !problem_.empty()) return false;
    {
        std::lock_guard lock(mu_);
        if (!queue_.empty() || inFlight_) {
            enqueue(key, value);
            changed_.notify_all();
            return true;
        }
        inFlight_ = Pending{key, value};
    }
    const bool ok = commit(key, value);
    {
        std::lock_guard lock(mu_);
        inFlight_.reset();
    }
    changed_.notify_all();
    return ok;
}

bool RecordStore::commit(const std::string& key, const Value& value) {
    const std::string bytes = formatRecord(value);
    const std::string temp = writeTemp(dir_, key, bytes, /*flush=*/true);
    if (temp.empty()) return false;
    const std::string copy = writeTemp(dir_, key, bytes, /*flush=*/true);
    const std::string tempPath = dir_ + "/" + temp, copyPath = dir_ + "/" + copy;
    auto abandon = [&] {
        ::unlink(tempPath.c_str());
        if (!copy.empty()) ::unlink(copyPath.c_str());
        return false;
    };
    if (copy.empty()) return abandon();
    if (commitHook_ && !commitHook_(key)) return abandon();

    // Whatever is there but cannot be read or used may be the only copy of a value: kept, never
    // written over. A second slot like that is kept too, as far as it can be.
    if (!usable(key, key) && !moveAside(key)) return abandon();
    if (!usable(copyName(key), key)) moveAside(copyName(key));
    // The second slot first: killed between the two renames, the key's file still holds the old
    // value whole, and that is what reads. A slot that cannot be replaced (something else took
    // its name) does not stop the write itself.
    if (::rename(copyPath.c_str(), (dir_ + "/" + copyName(key)).c_str()) != 0) ::unlink(copyPath.c_str());
    if (::rename(tempPath.c_str(), (dir_ + "/" + key).c_str()) != 0) {
        ::unlink(tempPath.c_str());
        return false;
    }
    syncDirectory(dir_);
    return true;
}

std::optional<Value> RecordStore::read(const std::string& key) const {
    if (!validKey(key) || !problem_.empty()) return std::nullopt;
    {
        std::lock_guard lock(mu_);
        for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
            if (it->key == key) return it->value;
        if (inFlight_ && inFlight_->key == key) return inFlight_->value;
    }
    Value v;
    if (readFile(key, v) == Read::Ok && accepted(key, v)) return v;
    // Damaged, refused or gone (the file only goes with remove(), which takes the second slot too).
    if (readFile(copyName(key), v) == Read::Ok && accepted(key, v)) return v;
    return std::nullopt;
}

std::string RecordStore::formatRecord(const Value& value) {
    Value record;
    record.set("value", value);
    return record.toJson();
}

std::optional<Value> RecordStore::parseRecord(const std::string& bytes) {
    auto record = Value::fromJson(bytes);
    // Anything but a record holding "value" is damage.
    if (!record || !record->isMap()) return std::nullopt;
    const auto& fields = record->asMap();
    auto it = fields.find("value");
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

bool RecordStore::remove(const std::string& key) {
    if (!validKey(key) || !problem_.empty()) return false;
    flush();  // a write still waiting would bring it back
    for (const std::string& name : {key, copyName(key)})
        if (::unlink((dir_ + "/" + name).c_str()) != 0 && errno != ENOENT) return false;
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
