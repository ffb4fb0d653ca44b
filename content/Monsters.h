// The 21 monsters of find-the-monster-by-its-sound, one table for the baker (their pictures and
// their sounds) and the tests. Each is a friendly creature with its own body, colour, eyes and
// topping, and its own silly noise; the noises are the rows of content/monster_sounds.tsv named
// "monsters/<number>".
#pragma once
#include <array>
#include <cstdint>

namespace monsters {

enum class Body { Blob, Ball, Tall, Pear, Square, Wide, Ghost };
enum class Top { None, Horns, Antennae, Ears, Spikes, Hair, Crown };
enum class Mouth { Smile, Grin, Open, Tongue, Teeth };

struct Monster {
    int number;
    const char* noise;  // what the child hears, for the reader of this table
    Body body;
    uint32_t colour;
    int eyes;  // 1 to 3
    Top top;
    Mouth mouth;
    bool arms;
};

constexpr int kCount = 21;

constexpr std::array<Monster, kCount> kMonsters{{
    {1, "boing", Body::Blob, 0x7cb342, 2, Top::Antennae, Mouth::Smile, true},
    {2, "squeak", Body::Ball, 0xec407a, 1, Top::Horns, Mouth::Open, false},
    {3, "burble", Body::Tall, 0x29b6f6, 2, Top::Hair, Mouth::Grin, true},
    {4, "honk", Body::Pear, 0xffa726, 3, Top::None, Mouth::Tongue, true},
    {5, "whoop", Body::Square, 0xab47bc, 2, Top::Spikes, Mouth::Teeth, false},
    {6, "tweet", Body::Wide, 0xffee58, 2, Top::Ears, Mouth::Smile, true},
    {7, "grumble", Body::Ghost, 0x26a69a, 1, Top::Crown, Mouth::Grin, false},
    {8, "ding-dong", Body::Ball, 0xef5350, 2, Top::Antennae, Mouth::Teeth, true},
    {9, "blip-blop", Body::Tall, 0x9ccc65, 3, Top::Horns, Mouth::Smile, false},
    {10, "wah-wah", Body::Square, 0x42a5f5, 1, Top::Hair, Mouth::Tongue, true},
    {11, "pop-pop", Body::Pear, 0xf06292, 2, Top::Spikes, Mouth::Open, false},
    {12, "yodel", Body::Blob, 0xffca28, 3, Top::Ears, Mouth::Grin, true},
    {13, "zip-zap", Body::Wide, 0x7e57c2, 2, Top::Horns, Mouth::Smile, true},
    {14, "giggle", Body::Ghost, 0xff8a65, 2, Top::Antennae, Mouth::Tongue, false},
    {15, "drum roll", Body::Square, 0x66bb6a, 3, Top::Crown, Mouth::Teeth, true},
    {16, "slide", Body::Ball, 0x26c6da, 2, Top::Ears, Mouth::Grin, true},
    {17, "chime", Body::Tall, 0xd4e157, 1, Top::Spikes, Mouth::Smile, false},
    {18, "hum", Body::Blob, 0x8d6e63, 2, Top::Horns, Mouth::Open, true},
    {19, "whizz", Body::Pear, 0x5c6bc0, 2, Top::Hair, Mouth::Smile, false},
    {20, "bubbles", Body::Wide, 0x4dd0e1, 3, Top::Antennae, Mouth::Open, false},
    {21, "tuba", Body::Ghost, 0xba68c8, 2, Top::Ears, Mouth::Teeth, true},
}};

}  // namespace monsters
