// The monsters' noises from content/monster_sounds.tsv, each refused when it sounds too much
// like another (their prints closer than kMinDistance), so a child can tell any two apart.
#include <stdexcept>
#include <string>

#include "Bake.h"
#include "audio/Clips.h"
#include "audio/SoundPrint.h"
#include "monsters/MonsterSounds.h"

namespace bake::monsters {

std::vector<Noise> bakeNoises(const std::string& tsv) {
    std::vector<Noise> out;
    for (const auto& clip : audio::parseMusic(tsv)) {
        auto samples = audio::render(clip, audio::kMusicRate);
        audio::normalise(samples, clip.loudnessDb);
        out.push_back({clip.name, audio::soundPrint(samples, audio::kMusicRate), audio::bakeMusicClip(clip).mp3});
    }
    for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) {
            const double d = audio::soundDistance(out[i].print, out[j].print);
            if (d < kMinDistance)
                throw std::runtime_error(out[i].name + " and " + out[j].name + " sound too alike (" + std::to_string(d) + ")");
        }
    return out;
}

namespace {

void bakeMonsterSounds(const Context& ctx) {
    for (const auto& n : bakeNoises(ctx.readContent("monster_sounds.tsv"))) ctx.write("audio/" + n.name + ".mp3", n.mp3);
}

const bool registered = add({"monsters.sounds", {"monster_sounds.tsv"}, bakeMonsterSounds, {},
                             {__FILE__, "tools/bake/audio/SoundPrint.cpp", "tools/bake/audio/Clips.cpp",
                              "tools/bake/audio/Synth.cpp", "tools/bake/audio/Mp3Encoder.cpp"}});

}  // namespace
}  // namespace bake::monsters
