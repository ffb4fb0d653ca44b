// The one way a bake step writes a spoken line: the clip in the child voice at
// audio/<name>.mp3, and beside the asset tree (never shipped) the figures measured on it at
// speech-figures/<name>.tsv, which the tests hold to the voice's range. A step of spoken lines
// lists speechCode() in its code, so a change of the voice bakes its lines again.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Bake.h"
#include "audio/Speech.h"

namespace bake::audio {

void writeSpeech(const Context& ctx, const SpeechLine& line);

// Where the figures of an asset tree's recordings are: beside the tree.
std::filesystem::path speechFiguresDir(const std::filesystem::path& assetTree);

const std::vector<std::string>& speechCode();

}  // namespace bake::audio
