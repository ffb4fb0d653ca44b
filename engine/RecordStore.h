// One small self-describing record per key in the app's private directory, as JSON
// {"value": ...}. A write goes to a temporary file in the same directory, is flushed and renamed
// over the old file, so a crash mid-write leaves the old value or the new one, never neither.
// Every value is also kept in a second slot, and a key whose file cannot be read (damaged, too
// large, not a regular file, a symbolic link) reads from there; a file that cannot be read is
// moved aside before anything is written in its place, never lost.
// A directory that other users can write is refused whole. Main thread only.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Value.h"

namespace engine {

class RecordStore {
public:
    explicit RecordStore(std::string directory);  // created if missing
    const std::string& directory() const { return dir_; }
    // Empty when the directory can be used; otherwise why not, and every read and write fails.
    const std::string& problem() const { return problem_; }

    // Keys are plain file names: a key with a path separator, "." / "..", a NUL, or one of the
    // store's own prefixes is refused.
    bool write(const std::string& key, const Value& value);
    // The "value" field; the second slot's when the key's file cannot be read; nullopt when
    // neither can.
    std::optional<Value> read(const std::string& key) const;
    bool remove(const std::string& key);
    // Moves a key's files aside, kept and no longer read: for a record that parses but that its
    // owner cannot make sense of. The key then reads as missing.
    bool setAside(const std::string& key);

    // A fault-injection seam for crash tests: called when a write's new bytes are on disk, just
    // before the rename that makes them the key's value. Returning false abandons the write there,
    // as a process killed at that moment would.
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

    // The names of the store's own files beside a key's.
    static std::string copyName(const std::string& key);
    static std::string asideName(const std::string& key, int n);  // n from 0
    static constexpr int kAsideSlots = 10;

private:
    enum class Read { Ok, Missing, Unreadable };
    Read readFile(const std::string& name, Value& out) const;
    bool moveAside(const std::string& key, const std::string& name);

    std::string dir_;
    std::string problem_;
    CommitHook commitHook_;
};

}  // namespace engine
