#include "Objects/SaveRetriveLocalStorage.h"

#include <cmath>
#include <limits>
#include <utility>

#include "Objects/StoredKeys.h"

namespace {
// Only a whole number that fits 32 bits is a stored int; anything else in the file (edited or
// damaged) reads as missing, so the caller falls back to its default instead of a wrapped value.
int storedInt(const engine::Value& v) {
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (v.isInt()) {
        const int64_t i = v.asInt();
        return i >= kMin && i <= kMax ? int(i) : -1;
    }
    if (v.isReal()) {
        const double d = v.asReal();
        return std::isfinite(d) && d == std::floor(d) && d >= kMin && d <= kMax ? int(d) : -1;
    }
    return -1;
}
}  // namespace

SaveRetriveLocalStorage::SaveRetriveLocalStorage(engine::RecordStore& store) : store_(store) {
    store_.setAcceptance(storedkeys::accepts);
}

void SaveRetriveLocalStorage::writeObject(int value, const std::string& key) { store_.write(key, engine::Value(value)); }

int SaveRetriveLocalStorage::readObject(const std::string& key) const {
    auto v = store_.read(key);
    return v ? storedInt(*v) : -1;
}

void SaveRetriveLocalStorage::writeObjectArray(const engine::ValueList& value, const std::string& key) {
    store_.write(key, engine::Value(value));
}

void SaveRetriveLocalStorage::writeObjectArraySoon(engine::ValueList value, const std::string& key) {
    store_.writeSoon(key, engine::Value(std::move(value)));
}

engine::ValueList SaveRetriveLocalStorage::readObjectArray(const std::string& key) const {
    auto v = store_.read(key);
    return v && v->isList() ? v->asList() : engine::ValueList{};
}
