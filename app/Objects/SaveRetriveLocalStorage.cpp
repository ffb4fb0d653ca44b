#include "Objects/SaveRetriveLocalStorage.h"

void SaveRetriveLocalStorage::writeObject(int value, const std::string& key) { store_.write(key, engine::Value(value)); }

int SaveRetriveLocalStorage::readObject(const std::string& key) const {
    auto v = store_.read(key);
    return v && v->isNumber() ? int(v->asInt()) : -1;
}

void SaveRetriveLocalStorage::writeObjectArray(const engine::ValueList& value, const std::string& key) {
    store_.write(key, engine::Value(value));
}

engine::ValueList SaveRetriveLocalStorage::readObjectArray(const std::string& key) const {
    auto v = store_.read(key);
    return v && v->isList() ? v->asList() : engine::ValueList{};
}
