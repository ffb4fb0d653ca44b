// The screen interface: update() once per frame while the screen exists, destroy() when it is
// left (release textures and atlases, leave the scene, stop the sounds it started).
#pragma once

class Istate {
public:
    virtual ~Istate() = default;
    virtual void update() = 0;
    virtual void destroy() = 0;
    // On the sticker room the home button and the back key ask this first: with its buy window
    // open it closes that window and returns true to stay.
    virtual bool closeInnerWindow() { return false; }
    // Whether update() has work on the next frame. A screen whose update() does nothing until a
    // touch, timer, tween or sound wakes it returns false, and the window may sleep meanwhile;
    // by default every frame is wanted.
    virtual bool needsFrames() const { return true; }
    // The app is back in the foreground. Going to the background stops every sound without its
    // end callback; a screen that was waiting for one goes on from here.
    virtual void resumed() {}
};
