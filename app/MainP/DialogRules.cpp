/*
 * Decides from its arguments alone and keeps no state; ExitFlow turns the results into dialogs.
 */
#include "MainP/DialogRules.h"

#include "engine/Value.h"

std::optional<std::string> DialogRules::publishedVersion(const std::string& body) {
    auto doc = engine::Value::fromJson(body);
    if (!doc) return std::nullopt;
    if (doc->isString()) return doc->asString();
    if (doc->isNumber()) return doc->toJson();  // 2 -> "2", 1.5 -> "1.5"
    return std::nullopt;
}

bool DialogRules::publishedIsNewer(const std::string& published, const std::string& own) {
    const size_t n = std::min(published.size(), own.size());
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes above 127 rank after ASCII whether or not plain char is signed.
        const auto a = static_cast<unsigned char>(published[i]), b = static_cast<unsigned char>(own[i]);
        if (a != b) return a > b;
    }
    return published.size() > own.size();
}

Sibling DialogRules::drawPromotion(const std::function<double()>& draw) {
    // Memory gets 33%; the other two share the remaining 67%, 33.5% each.
    if (draw() < 0.33) return Sibling::Memory;
    return draw() < 0.5 ? Sibling::Thinking : Sibling::Toddler;
}
