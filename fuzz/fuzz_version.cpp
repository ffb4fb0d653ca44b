// libFuzzer target for the version document: any body the version server sends must read without
// a crash, and a version read from it must compare consistently with the app's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MainP/DialogRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto version = DialogRules::publishedVersion(body);
    if (!version) return 0;
    const std::string own = "1.0.5";
    // A strict order: never newer both ways, and never newer than itself.
    if (DialogRules::publishedIsNewer(*version, own) && DialogRules::publishedIsNewer(own, *version)) std::abort();
    if (DialogRules::publishedIsNewer(*version, *version)) std::abort();
    return 0;
}
