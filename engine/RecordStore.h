// One small self-describing record per key in the app's private directory, as JSON
// {"value": ...}. A write goes to a temporary file in the same directory, is flushed and renamed
// over the old file, so a crash mid-write leaves the old value or the new one, never neither.
// Every value is also kept in a second slot, and a key whose file cannot be read (damaged, too
// large, not a regular file, a symbolic link) reads from there; a file that cannot be read is
// moved aside before anything is written in its place, never lost.
// A value that parses but its reader cannot use (see setAcceptance) counts as damaged the same way.
// A directory that other users can write is refused whole.
// Writes run in the order they are asked for. write() commits on the calling thread when nothing
// is waiting; writeSoon() hands the write to the store's own thread (a large value written often),
// and a write asked for behind it waits its turn there too, so no write ever overtakes another.
// Everything else is for the main thread.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Value.h"

namespace engine {

class RecordStore {
public:
    explicit RecordStore(std::string directory);  // created if missing
    ~RecordStore();  // waits for the writes still waiting
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;
    const std::string& directory() const { return dir_; }
    // Empty when the directory can be used; otherwise why not, and every read and write fails.
    const std::string& problem() const { return problem_; }

    // Keys are plain file names: a key with a path separator, "." / "..", a NUL, or one of the
    // store's own prefixes is refused.
    // False when it failed; a write queued behind others reports true.
    bool write(const std::string& key, const Value& value);
    // Queued for the store's thread; a run of writes of one key waiting last in the queue keeps
    // only its newest value.
    void writeSoon(const std::string& key, Value value);
    // Returns once every write asked for so far is on disk (or has failed).
    void flush();
    // flush() of every store of this process (the automation reads a key through a store of its own).
    static void flushAll();
    // The "value" field (a write still waiting reads as done); the second slot's when the key's
    // file cannot be read or its value is refused; nullopt when neither can.
    std::optional<Value> read(const std::string& key) const;
    bool remove(const std::string& key);

    // What the readers can use: a stored value for which this says false is treated as damage
    // (the second slot reads, and the file is kept aside before the key is written again). Called
    // on the store's thread too, so it must be a plain function of its arguments.
    using Acceptance = std::function<bool(const std::string& key, const Value& value)>;
    void setAcceptance(Acceptance accepts) { accepts_ = std::move(accepts); }

    // A fault-injection seam for crash tests: called when a write's new bytes are on disk, just
    // before the rename that makes them the key's value. Returning false abandons the write there,
    // as a process killed at that moment would.
    // Called on the store's thread too; set it while no write is waiting.
    using CommitHook = std::function<bool(const std::string& key)>;
    void setCommitHook(CommitHook hook) { commitHook_ = std::move(hook); }

    static bool validKey(const std::string& key);
    // The file's bytes for a value, and back: the "value" field, or nullopt for anything that is
    // not exactly one record holding it.
    static std::string formatRecord(const Value& value);
    static std::optional<Value> parseRecord(const std::string& bytes);
    // The app's private directory: $XDG_DATA_HOME/otipele, else ~/.local/share/otipele.
    static std::string defaultDirectory();
    // Why a directory must not hold the records (empty when it may): not a directory, not ours,
    // or writable by other users, who could plant files and links in it.
    static std::string unsafeDirectory(const std::string& directory);
    // The first of the directory's records (a key's file or its second slot) that exists but this
    // user may not open, or empty. Such a file is a fault of the folder, not damage to set aside.
    static std::string lockedRecord(const std::string& directory);

    // The names of the store's own files beside a key's.
    static std::string copyName(const std::string& key);
    static std::string asideName(const std::string& key, int n);  // n from 0
    static constexpr int kAsideSlots = 10;

private:
    enum class Read { Ok, Missing, Unreadable };
    Read readFile(const std::string& name, Value& out) const;
    bool accepted(const std::string& key, const Value& value) const;
    bool usable(const std::string& name, const std::string& key) const;  // missing, or read and accepted
    bool moveAside(const std::string& name);
    bool commit(const std::string& key, const Value& value);
    void enqueue(const std::string& key, Value value);  // with mu_ held
    void work();

    struct Pending {
        std::string key;
        Value value;
    };
    std::string dir_;
    std::string problem_;
    CommitHook commitHook_;
    Acceptance accepts_;

    mutable std::mutex mu_;
    std::condition_variable changed_;
    std::deque<Pending> queue_;
    std::optional<Pending> inFlight_;  // the write being committed, on either thread
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
