// The screen interface: update() once per frame while the screen exists, destroy() when it is
// left (release textures and atlases, leave the scene, stop the sounds it started).
#pragma once

class Istate {
public:
    virtual ~Istate() = default;
    virtual void update() = 0;
    virtual void destroy() = 0;
    // The home button and the back key ask this first: a screen with an inner window open (the
    // sticker room's buy window) closes it and returns true to stay.
    virtual bool closeInnerWindow() { return false; }
};
