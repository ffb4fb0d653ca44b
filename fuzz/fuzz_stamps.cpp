// libFuzzer target for the stored sticker room: any bytes in its file must read without a crash,
// as stickers the room can show, at corners the stage bound brings into view, and write back to
// the same records.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/RecordStore.h"
#include "states/StampsRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto value = engine::RecordStore::parseRecord(std::string(reinterpret_cast<const char*>(data), size));
    if (!value || !value->isList()) return 0;
    const auto room = StampsRules::fromStored(value->asList());
    for (const auto& s : room) {
        if (!StampsRules::isSticker(s.textureStamp)) std::abort();
        const float side = StampsRules::side(1280, StampsRules::largeWhenLoaded(s.textureStamp));
        const auto at = StampsRules::keepOnStage({float(s.stampX), float(s.stampY)}, side, 1280, 720);
        const float cx = at.x + side / 2, cy = at.y + side / 2;
        if (!(cx >= 0 && cx <= 1280 && cy >= 0 && cy <= 720)) std::abort();
    }
    if (StampsRules::fromStored(StampsRules::toStored(room)) != room) std::abort();
    return 0;
}
