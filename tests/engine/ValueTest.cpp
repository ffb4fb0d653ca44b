// JSON text form of Value: how deep a document may nest before it is refused.
#include "engine/Value.h"

#include <gtest/gtest.h>

#include <string>

using engine::Value;

namespace {

std::string nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

}  // namespace

TEST(Value, NestingUpToTheLimitParsesAndPastItIsRefused) {
    const int limit = Value::kMaxDepth;
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    } cases[] = {
        {"arrays at the limit", nested(limit, "[", "1", "]"), true},
        {"objects at the limit", nested(limit, "{\"a\":", "1", "}"), true},
        {"arrays one past", nested(limit + 1, "[", "1", "]"), false},
        {"objects one past", nested(limit + 1, "{\"a\":", "1", "}"), false},
        {"mixed one past", nested((limit + 1) / 2 + 1, "[{\"k\":", "0", "}]"), false},
        // The crash seen: a version document of 32,000 brackets, under the 64 KiB cap.
        {"32,000 arrays", nested(32000, "[", "", "]"), false},
        {"32,000 objects", nested(32000, "{\"a\":", "null", "}"), false},
        {"unclosed 60,000", std::string(60000, '['), false},
        // Brackets inside strings are text, not nesting.
        {"brackets in a string", "{\"value\":\"" + std::string(500, '[') + "\\\"{{{\"}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = Value::fromJson(c.text);
        EXPECT_EQ(v.has_value(), c.parses);
    }
    // What parses at the limit is the whole value, down to the innermost element.
    auto v = Value::fromJson(nested(limit, "[", "7", "]"));
    ASSERT_TRUE(v);
    const Value* at = &*v;
    for (int i = 0; i < limit; ++i) {
        ASSERT_EQ(at->asList().size(), 1u);
        at = &at->asList()[0];
    }
    EXPECT_EQ(*at, Value(7));
}
