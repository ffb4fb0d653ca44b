// libFuzzer target for stored records: any bytes found in a key's file must parse without a
// crash, and a record that parses must write back to bytes that parse to the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/RecordStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto value = engine::RecordStore::parseRecord(bytes);
    if (!value) return 0;
    auto again = engine::RecordStore::parseRecord(engine::RecordStore::formatRecord(*value));
    // Reals may not survive a text round trip bit for bit only if they are not finite, which JSON
    // cannot hold in the first place; everything else must come back equal.
    if (!again || !(*again == *value)) std::abort();
    return 0;
}
