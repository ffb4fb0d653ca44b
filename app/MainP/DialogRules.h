// The pure rules behind the parents' dialogs, kept apart from any scene so they can be tested
// alone: reading the published version from the version document, comparing versions, and
// drawing which sibling app a promotion offers.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "MainP/AppSettings.h"

class DialogRules {
public:
    // The document's one JSON value in text form: a JSON text gives its content, a number its
    // decimal form. Anything else (not JSON, another kind of value) gives nothing.
    static std::optional<std::string> publishedVersion(const std::string& body);

    // Compared as texts, character code by character code: the first differing character decides
    // and a text that is the beginning of the other is the smaller. So "1.0.10" < "1.0.9".
    static bool publishedIsNewer(const std::string& published, const std::string& own);

    // First draw below 0.33: the memory app; else a second draw below 0.5: the thinking-games
    // app, else the toddler-games app. `draw` is uniform in [0, 1). The word-square app is never
    // promoted.
    static Sibling drawPromotion(const std::function<double()>& draw);
};
