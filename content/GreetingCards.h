// The greeting-card maker's content, shared by the game and the asset baker: the four lists (frames,
// picture elements, greeting texts, pen colours), what each item shows, and the sizes the pieces
// are baked at.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace greetingcards {

constexpr int kFrames = 26, kElements = 106, kGreetings = 19, kColors = 14;

// Pen colours (RGB) by colour item (index = item - 1). Item 1, white, is also the eraser's pen.
constexpr std::array<uint32_t, kColors> kPenColors = {0xFFFFFF, 0x1C75BC, 0x9F6026, 0x939598, 0x97C451,
                                                       0x1EC1F4, 0xEF81B9, 0xA348A3, 0xF2A34E, 0xE870A1,
                                                       0x986FBC, 0xEA3946, 0x231F20, 0xFCE056};

// The picture elements, one emoji each (Twemoji vector art), in list order.
constexpr std::array<std::string_view, kElements> kElementEmoji = {
    "🌸", "🌷", "🌹", "🌻", "🌼", "🌺", "💐", "🍀", "🌈", "⭐", "🌟", "✨", "💫", "🌙", "☀️", "❄️",
    "⛄", "🍁", "🍂", "🌲", "🌳", "🌴", "🍄", "🎈", "🎉", "🎊", "🎁", "🎂", "🧁", "🍰", "🍭", "🍬",
    "🍫", "🍩", "🍪", "🍦", "🍓", "🍎", "🍉", "🍒", "🍇", "🍊", "🍍", "❤️", "💛", "💚", "💙", "💜",
    "🧡", "💖", "💝", "💕", "🐶", "🐱", "🐰", "🐻", "🐼", "🐨", "🦁", "🐯", "🐮", "🐷", "🐸", "🐵",
    "🐧", "🐦", "🦉", "🦋", "🐝", "🐞", "🐢", "🐠", "🐬", "🐳", "🦄", "🐘", "🦒", "🦓", "🐙", "🦔",
    "🚀", "🚂", "🚗", "⛵", "✈️", "🚲", "🎨", "🎵", "🎸", "🥁", "🎺", "🪁", "⚽", "🏀", "🧸", "👑",
    "💎", "🕯️", "🕎", "🍯", "🎭", "🏠", "🎀", "📚", "✏️", "🇮🇱"};

// The greeting texts, vowel-pointed so a beginner can read them, in list order. A '\n' breaks the
// line.
constexpr std::array<std::string_view, kGreetings> kGreetingTexts = {
    "יוֹם הֻלֶּדֶת שָׂמֵחַ!",      // birthday
    "שָׁנָה טוֹבָה!",              // Rosh Hashanah
    "חַג סֻכּוֹת שָׂמֵחַ!",        // Sukkot
    "חַג חֲנֻכָּה שָׂמֵחַ!",       // Hanukkah
    "פּוּרִים שָׂמֵחַ!",           // Purim
    "חַג פֶּסַח שָׂמֵחַ!",         // Passover
    "חַג שָׁבוּעוֹת שָׂמֵחַ!",     // Shavuot
    "יוֹם עַצְמָאוּת שָׂמֵחַ!",    // Independence Day
    "תּוֹדָה רַבָּה!",             // thank you
    "אֲנִי אוֹהֵב אוֹתְךָ!",       // I love you
    "רְפוּאָה שְׁלֵמָה!",          // get well
    "בְּהַצְלָחָה!",               // good luck
    "בְּרוּכִים הַבָּאִים!",       // welcome
    "מַזָּל טוֹב!",                // congratulations
    "לְאִמָּא\nהָאֲהוּבָה",        // for mum
    "לְאַבָּא\nהָאָהוּב",          // for dad
    "לְסָבְתָא וּלְסַבָּא\nבְּאַהֲבָה",  // for grandma and grandpa
    "לַמּוֹרָה\nהַיְּקָרָה",       // for a teacher
    "חֲבֵרִים\nלָנֶצַח!",          // for a friend
};

// The picture each greeting shows in its list, beside a small copy of its text: a child who cannot
// read the words yet finds the greeting by it.
constexpr std::array<std::string_view, kGreetings> kGreetingIcons = {
    "🎂", "🍎", "🍋", "🕎", "🎭", "🐸", "🌾", "🇮🇱", "💐", "❤️", "🩹", "🍀", "🏠", "🎉", "👩", "👨", "👵", "📚", "🤝"};

// A frame: a band around the card in two colours, a band style, and the emoji set along it.
enum class Band { Scallops, Dots, Stripes, Waves };
struct FrameTheme {
    uint32_t band, accent;
    Band style;
    std::array<std::string_view, 3> motifs;
};
constexpr std::array<FrameTheme, kFrames> kFrameThemes = {{
    {0xF8BBD0, 0xEC407A, Band::Scallops, {"🌸", "🌷", "🌼"}},   // flowers
    {0x283593, 0xFFD54F, Band::Dots, {"⭐", "🌟", "✨"}},        // stars
    {0x81D4FA, 0xFFFFFF, Band::Waves, {"🎈", "🎈", "🎈"}},      // balloons
    {0xEF5350, 0xFFCDD2, Band::Scallops, {"❤️", "💖", "💕"}},   // hearts
    {0xA5D6A7, 0x388E3C, Band::Stripes, {"🐶", "🐱", "🐰"}},    // pets
    {0xC5E1A5, 0xF48FB1, Band::Waves, {"🌷", "🦋", "🌼"}},      // spring
    {0xFFE082, 0xFF7043, Band::Dots, {"☀️", "🍉", "🌴"}},       // summer
    {0xFFCC80, 0xBF360C, Band::Stripes, {"🍁", "🍂", "🍄"}},    // autumn
    {0xB3E5FC, 0xFFFFFF, Band::Dots, {"❄️", "⛄", "❄️"}},       // winter
    {0xCE93D8, 0xFFF176, Band::Stripes, {"🎂", "🎁", "🎈"}},    // birthday
    {0xE57373, 0xFFD54F, Band::Scallops, {"🍎", "🍯", "🍎"}},   // Rosh Hashanah
    {0x9CCC65, 0x6D4C41, Band::Stripes, {"🍋", "🌿", "🍇"}},    // Sukkot
    {0x1565C0, 0xFFFFFF, Band::Dots, {"🕎", "🕯️", "⭐"}},       // Hanukkah
    {0xBA68C8, 0xFFEB3B, Band::Waves, {"🎭", "👑", "🎉"}},      // Purim
    {0xFFF59D, 0x8D6E63, Band::Scallops, {"🌾", "🐸", "🌷"}},   // Passover
    {0xDCEDC8, 0xF9A825, Band::Waves, {"🌾", "🍒", "🌻"}},      // Shavuot
    {0xFFFFFF, 0x1976D2, Band::Stripes, {"🇮🇱", "⭐", "🎈"}},   // Independence Day
    {0xFFFFFF, 0xFF5252, Band::Stripes, {"🌈", "☁️", "🌈"}},    // rainbow
    {0x4FC3F7, 0x01579B, Band::Waves, {"🐠", "🐳", "🐚"}},      // sea
    {0x1A237E, 0xB39DDB, Band::Dots, {"🚀", "🌙", "🪐"}},       // space
    {0xE1BEE7, 0x7B1FA2, Band::Scallops, {"🦋", "🌸", "🦋"}},   // butterflies
    {0xFFCDD2, 0x4DD0E1, Band::Stripes, {"🍭", "🍬", "🧁"}},    // sweets
    {0xFFF9C4, 0x5E35B1, Band::Waves, {"🎵", "🎸", "🎺"}},      // music
    {0x80DEEA, 0xFF4081, Band::Dots, {"🎉", "🎊", "🎁"}},       // confetti
    {0xFFAB91, 0x2E7D32, Band::Scallops, {"🍓", "🍒", "🍊"}},   // fruit
    {0x66BB6A, 0xFFEE58, Band::Waves, {"🦁", "🐵", "🌴"}},      // jungle
}};

// The screen's plain background colour, which its left panel repeats.
constexpr uint32_t kPaper = 0xFDF0F6;

// Baked sizes. A piece is 0.15 of the stage wide when made and can grow under pinching to about
// half the stage's width; the pieces are baked at twice that at a full-HD stage, so they stay
// crisp at the largest size they reach.
constexpr int kElementPx = 960;   // square
constexpr int kGreetingW = 1600;  // height follows the text
constexpr int kFrameW = 1600, kFrameH = 840;  // the frame box's shape on a 16:9 stage
constexpr int kThumbPx = 128;                 // list thumbnails

}  // namespace greetingcards
