// A self-describing value (null, bool, int, real, text, list, record) with JSON text form.
// Used for stored records, settings, the version document and automation output, so that
// the game never touches a JSON library itself.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, ValueList, ValueMap>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(int64_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(ValueList l) : v_(std::move(l)) {}
    Value(ValueMap m) : v_(std::move(m)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isInt() const { return std::holds_alternative<int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isList() const { return std::holds_alternative<ValueList>(v_); }
    bool isMap() const { return std::holds_alternative<ValueMap>(v_); }

    // Readers with a fallback for a value of another type.
    bool asBool(bool fallback = false) const;
    int64_t asInt(int64_t fallback = 0) const;  // a real is cut towards zero
    double asReal(double fallback = 0) const;
    std::string asString(const std::string& fallback = "") const;
    const ValueList& asList() const;  // empty list for other types
    const ValueMap& asMap() const;    // empty record for other types

    // Record field, or null when absent or not a record.
    const Value& operator[](const std::string& key) const;
    Value& set(const std::string& key, Value v);  // makes this a record if it was not one

    bool operator==(const Value& o) const { return v_ == o.v_; }
    const Storage& storage() const { return v_; }

    // Compact JSON. Object keys in sorted order, so output is byte-for-byte repeatable.
    std::string toJson() const;
    // Parses one JSON document; nullopt for anything that is not exactly one valid value.
    // Nothing we read (a record, a setting, the version document, a skeleton) nests deeper than a
    // few levels, so a document nested past kMaxDepth is refused before it is parsed: the
    // recursion that converts and frees a value would otherwise overflow the stack.
    static constexpr int kMaxDepth = 64;
    static std::optional<Value> fromJson(const std::string& text);

private:
    Storage v_;
};

}  // namespace engine
