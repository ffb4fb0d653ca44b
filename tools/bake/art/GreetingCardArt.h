// The greeting-card maker's pictures, drawn at any size so the full pictures and the list's
// thumbnails come from one drawing: the frames, the picture elements and the greeting texts.
#pragma once
#include "lib/Canvas.h"

namespace art::card {

// Frame n (1-based): a festive band around a transparent middle, w x h.
bake::Canvas frame(int n, int w, int h);
// Element n: its emoji with a soft shadow, size x size.
bake::Canvas element(int n, int size);
// Greeting n: its pointed text in colour with a white rim, `width` wide, as high as it needs,
// cut to its ink.
bake::Canvas greeting(int n, int width);

}  // namespace art::card
