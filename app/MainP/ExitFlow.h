// The parents' side of the shell: the version check, sharing, sibling-app launches and the
// back-key exit flow on the map. Skeleton until the dialogs land.
#pragma once

class Game;

class ExitFlow {
public:
    explicit ExitFlow(Game& game) : game_(game) {}
    void startVersionCheck() {}
    void giveRatingStoreId() {}
    void setUpRating() {}
    void onBackKeyOnMap() {}
    void onActivate() {}
    void onDeactivate() {}

private:
    Game& game_;
};
