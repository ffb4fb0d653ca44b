// The sticker room's stickers, shared by the game and the asset baker: three tiers of 17 ("c"
// cheap, "b" medium, "a" expensive), their prices, the names shown large, and the Twemoji picture
// of each. A sticker's name (tier letter + number 1..17) is also its texture in the room's atlas.
#pragma once
#include <array>
#include <string_view>

namespace stickers {

constexpr int kPerTier = 17;  // numbers 1..17 in every tier
constexpr int kTierCount = 3;
constexpr int kCount = kPerTier * kTierCount;

struct Tier {
    char letter;
    int price;  // coins
};
// Left to right in the buy window.
constexpr std::array<Tier, kTierCount> kTiers = {{{'c', 80}, {'b', 130}, {'a', 170}}};

// Bought now, only these are large; a room loaded from storage also shows "b4" large.
constexpr std::array<std::string_view, 5> kLargeWhenBought = {"a1", "a2", "a3", "a4", "a5"};
constexpr std::string_view kAlsoLargeWhenLoaded = "b4";

struct Sticker {
    std::string_view name;
    std::string_view twemoji;  // codepoints of the Twemoji SVG file
    std::string_view hebrew;   // what it shows, for the credits and for whoever chooses the next one
};

// Cheap ones are everyday things a child draws; medium ones animals, toys, vehicles and treats;
// expensive ones dinosaurs, space and fantasy. "a1".."a5" and "b4" show large, so they are
// pictures that still read as one bold shape at that size.
constexpr std::array<Sticker, kCount> kStickers = {{
    {"c1", "1f34e", "תפוח"},
    {"c2", "1f34c", "בננה"},
    {"c3", "1f353", "תות"},
    {"c4", "1f338", "פריחה"},
    {"c5", "1f33b", "חמנייה"},
    {"c6", "2b50", "כוכב"},
    {"c7", "1f388", "בלון"},
    {"c8", "26bd", "כדור"},
    {"c9", "1f340", "תלתן"},
    {"c10", "1f344", "פטרייה"},
    {"c11", "1f41e", "פרת משה רבנו"},
    {"c12", "1f98b", "פרפר"},
    {"c13", "1f41f", "דג"},
    {"c14", "1f349", "אבטיח"},
    {"c15", "1f9c1", "קאפקייק"},
    {"c16", "2600", "שמש"},
    {"c17", "1f36d", "סוכרייה על מקל"},
    {"b1", "1f430", "ארנב"},
    {"b2", "1f43b", "דוב"},
    {"b3", "1f435", "קוף"},
    {"b4", "1f418", "פיל"},
    {"b5", "1f422", "צב"},
    {"b6", "1f427", "פינגווין"},
    {"b7", "1f992", "ג'ירפה"},
    {"b8", "1f9f8", "דובי"},
    {"b9", "1fa81", "עפיפון"},
    {"b10", "1f682", "רכבת"},
    {"b11", "1f697", "מכונית"},
    {"b12", "1f366", "גלידה"},
    {"b13", "1f355", "פיצה"},
    {"b14", "1f369", "סופגנייה"},
    {"b15", "1f419", "תמנון"},
    {"b16", "1f99c", "תוכי"},
    {"b17", "1f42c", "דולפין"},
    {"a1", "1f996", "טירנוזאורוס"},
    {"a2", "1f680", "חללית"},
    {"a3", "1f3f0", "טירה"},
    {"a4", "1f308", "קשת בענן"},
    {"a5", "1f409", "דרקון"},
    {"a6", "1f451", "כתר"},
    {"a7", "1f6f8", "צלחת מעופפת"},
    {"a8", "1fa90", "כוכב לכת"},
    {"a9", "1f9dc-200d-2640-fe0f", "בת ים"},
    {"a10", "1f9da-200d-2640-fe0f", "פיה"},
    {"a11", "1f995", "דינוזאור"},
    {"a12", "1f3a0", "סוס קרוסלה"},
    {"a13", "1f9d9", "קוסם"},
    {"a14", "1f99a", "טווס"},
    {"a15", "1f3a1", "גלגל ענק"},
    {"a16", "1f3c6", "גביע"},
    {"a17", "1f48e", "יהלום"},
}};

}  // namespace stickers
