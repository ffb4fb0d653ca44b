// How a short noise sounds, as numbers to compare: its loudness in 24 pitch bands (80 Hz to
// 10 kHz, spaced as the ear spaces them) in each sixth of its length, level taken out. Two
// noises with prints far apart sound different even to a child: one low and one high, one
// rising and one falling, one buzzing and one ringing.
#pragma once
#include <vector>

namespace bake::audio {

std::vector<double> soundPrint(const std::vector<float>& samples, int rate);
// Root-mean-square difference of two prints, in tenths of a decade of energy.
double soundDistance(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace bake::audio
