// One row of facts per screen id, read by the shell, the reward overlay and its present: which
// loop plays behind the screen, whether the overlay dims it, whether it pays coins (the present
// then continues it), and where its home button and back key lead.
#pragma once

struct ScreenTraits {
    enum class Home { Menu, Map, None };  // None: the map and the menu show no home button

    const char* backgroundLoop;  // restarted on coming back to the foreground; nullptr for none
    bool dimmedByOverlay;        // the screen fades to 0.6 while the reward overlay is up
    bool paysCoins;              // a coin-paying game: the present calls its afterCollected()
    Home home;

    // The row of a screen id; an id outside 0..16 gets a row with no loop that pays nothing.
    static const ScreenTraits& of(int id);
};
