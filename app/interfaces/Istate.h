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
    // Whether update() has work of its own on the next frame (a drag, a counter, something it
    // moves each frame). Touches, timers, tweens and sounds wake the loop by themselves; with
    // nothing of the screen's own running the window sleeps, which is the default.
    virtual bool needsFrames() const { return false; }
    // The app is back in the foreground. Going to the background stops every sound without its
    // end callback; a screen that was waiting for one goes on from here.
    virtual void resumed() {}
};
