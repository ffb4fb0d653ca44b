// What the app remembers between runs: one value per key, a missing int reading -1 and a missing
// list reading empty. Callers apply their own defaults. A stored value its reader cannot use
// (StoredKeys) reads as the second slot's, else as missing, and is kept aside, never written over.
#pragma once
#include <string>

#include "engine/RecordStore.h"
#include "engine/Value.h"

class SaveRetriveLocalStorage {
public:
    explicit SaveRetriveLocalStorage(engine::RecordStore& store);
    void writeObject(int value, const std::string& key);
    int readObject(const std::string& key) const;
    void writeObjectArray(const engine::ValueList& value, const std::string& key);
    // The same off the main thread (a large list written often); later writes still follow it.
    void writeObjectArraySoon(engine::ValueList value, const std::string& key);
    engine::ValueList readObjectArray(const std::string& key) const;
    engine::RecordStore& store() const { return store_; }

private:
    engine::RecordStore& store_;
};
