// What each stored key's reader can use. A value outside it (a text where a number belongs, a
// negative balance, a map that does not exist, a room that is not a list) parses but would be
// turned into a default by its reader and then written over; the store instead reads the second
// slot and keeps the file aside. Keys not listed here take any value.
#pragma once
#include <string>

#include "engine/Value.h"

namespace storedkeys {

// The paid coins of the four locked characters, one count each (characters 5 to 8).
constexpr const char* kCharacterCoins = "coinsPaidIntoCharacters";

bool accepts(const std::string& key, const engine::Value& value);

}  // namespace storedkeys
