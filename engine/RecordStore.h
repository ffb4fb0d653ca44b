// One small self-describing record per key in the app's private directory, as JSON
// {"value": ...}. A write goes to a temporary file in the same directory, is flushed and renamed
// over the old file, so a crash mid-write leaves the old value or the new one, never neither.
// A file that exists but cannot be parsed reads as missing. Main thread only.
#pragma once
#include <optional>
#include <string>

#include "engine/Value.h"

namespace engine {

class RecordStore {
public:
    explicit RecordStore(std::string directory);  // created if missing
    const std::string& directory() const { return dir_; }

    // Keys are plain file names: a key with a path separator, "." / "..", or a NUL is refused.
    bool write(const std::string& key, const Value& value);
    std::optional<Value> read(const std::string& key) const;  // the "value" field
    bool remove(const std::string& key);

    static bool validKey(const std::string& key);
    // The file's bytes for a value, and back: the "value" field, or nullopt for anything that is
    // not exactly one record holding it.
    static std::string formatRecord(const Value& value);
    static std::optional<Value> parseRecord(const std::string& bytes);
    // The app's private directory: $XDG_DATA_HOME/otipele, else ~/.local/share/otipele.
    static std::string defaultDirectory();

private:
    std::string dir_;
};

}  // namespace engine
