// JSON text form of Value, on nlohmann::json.
#include "engine/Value.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Shared empties that let asList(), asMap() and operator[] return a reference when there is
// nothing to refer to.
const ValueList kEmptyList;
const ValueMap kEmptyMap;
const Value kNull;

// Recurses once per nesting level. Lists and maps are rebuilt element by element; bool, int64_t,
// double and string convert directly.
nlohmann::json toNlohmann(const Value& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, ValueList>) {
                auto a = nlohmann::json::array();
                for (const auto& e : x) a.push_back(toNlohmann(e));
                return a;
            } else if constexpr (std::is_same_v<T, ValueMap>) {
                auto o = nlohmann::json::object();
                for (const auto& [k, e] : x) o[k] = toNlohmann(e);
                return o;
            } else {
                return x;
            }
        },
        v.storage());
}

Value fromNlohmann(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer: return Value(j.get<int64_t>());
        // The parser reports non-negative integers as unsigned, so 5 arrives here and becomes an
        // int64_t. 9223372036854775808, one past the int64_t maximum, becomes a double and may
        // lose its last digits.
        case nlohmann::json::value_t::number_unsigned: {
            auto u = j.get<uint64_t>();
            return u > uint64_t(INT64_MAX) ? Value(double(u)) : Value(int64_t(u));
        }
        case nlohmann::json::value_t::number_float: return Value(j.get<double>());
        case nlohmann::json::value_t::string: return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            ValueList l;
            for (const auto& e : j) l.push_back(fromNlohmann(e));
            return Value(std::move(l));
        }
        case nlohmann::json::value_t::object: {
            ValueMap m;
            for (auto it = j.begin(); it != j.end(); ++it) m[it.key()] = fromNlohmann(it.value());
            return Value(std::move(m));
        }
        default: return Value();
    }
}

// Counts the nesting of arrays and objects outside strings; stops at the first level too deep.
bool nestsWithin(const std::string& text, int limit) {
    // "[[1]]" reaches depth 2, while brackets inside a string are not counted. Matching of
    // brackets is left to the parser, which rejects a stray closing one.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

// No conversion between types: an int 1 yields the fallback, not true.
bool Value::asBool(bool fallback) const { return isBool() ? std::get<bool>(v_) : fallback; }
int64_t Value::asInt(int64_t fallback) const {
    if (isInt()) return std::get<int64_t>(v_);
    if (isReal()) return int64_t(std::get<double>(v_));
    return fallback;
}
// An int beyond 2^53 may be rounded, as a double cannot hold each one exactly.
double Value::asReal(double fallback) const {
    if (isReal()) return std::get<double>(v_);
    if (isInt()) return double(std::get<int64_t>(v_));
    return fallback;
}
std::string Value::asString(const std::string& fallback) const {
    return isString() ? std::get<std::string>(v_) : fallback;
}
const ValueList& Value::asList() const { return isList() ? std::get<ValueList>(v_) : kEmptyList; }
const ValueMap& Value::asMap() const { return isMap() ? std::get<ValueMap>(v_) : kEmptyMap; }

// Looking up does not insert. A miss yields the shared null, so v["a"]["b"] works even when "a" is
// absent.
const Value& Value::operator[](const std::string& key) const {
    if (!isMap()) return kNull;
    const auto& m = std::get<ValueMap>(v_);
    auto it = m.find(key);
    return it == m.end() ? kNull : it->second;
}

// Whatever a non-record held is discarded. An existing key is overwritten, and the returned
// reference is to the stored value.
Value& Value::set(const std::string& key, Value v) {
    if (!isMap()) v_ = ValueMap{};
    return std::get<ValueMap>(v_)[key] = std::move(v);
}

std::string Value::toJson() const {
    // Text that is not valid UTF-8 would make dump() throw by default; replace writes U+FFFD for
    // the bad bytes instead.
    return toNlohmann(*this).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Value> Value::fromJson(const std::string& text) {
    // Has to come first: conversion recurses once per level, so the depth must be bounded before
    // it.
    if (!nestsWithin(text, kMaxDepth)) return std::nullopt;
    // With exceptions off, malformed text comes back as a discarded value, tested next.
    auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return fromNlohmann(j);
}

}  // namespace engine
