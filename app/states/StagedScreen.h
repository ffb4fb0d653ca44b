// The skeleton every per-entry screen shares: it takes its id and its background loop when made,
// builds itself in stages as its assets arrive (background picture, then its atlases and other
// pictures in the order given, then its pieces), runs its per-frame rules once built, and on
// destroy() leaves nothing behind. A screen left at any stage drops what it loaded; a completion
// arriving later finds nothing to act on, since every callback is bound to the screen's lifetime.
//
// A screen supplies its assets, buildPieces() and, if it moves, tick():
//   class Hanoi : public StagedScreen {
//       Hanoi(Game& g) : StagedScreen(g, Game::HANOI) { build({"/GeneralAssets/Hanoi/back.png", "/GeneralAssets/Hanoi/", "atlas"}); }
//       void buildPieces() override;   // atlas() and background() are there now
//       void tick() override;          // once a frame, only after buildPieces()
//       void release() override;       // forget node pointers; stop sounds of its own
//   };
// A screen whose tick() has work of its own (something it moves or counts every frame) says so
// in needsFrames() for as long as it runs; by default the window sleeps between touches.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Nodes.h"
#include "interfaces/Istate.h"

class Game;
class SkeletalFigure;

class StagedScreen : public engine::Node, public Istate {
public:
    ~StagedScreen() override;
    void update() final;
    void destroy() final;

    bool built() const { return built_; }
    engine::Image* background() const { return background_; }
    const std::shared_ptr<engine::TextureAtlas>& atlas() const { return atlas_; }
    // Every file the build reads, in its order: the background, each atlas's picture and
    // descriptor, the further pictures.
    std::vector<std::string> buildFiles() const;
    // A further atlas or picture of the build (nullptr for one it did not list).
    std::shared_ptr<engine::TextureAtlas> atlas(const std::string& stem) const;
    std::shared_ptr<engine::Texture> picture(const std::string& path) const;

    // A file loaded after the build (a new level's atlas, a window opened later): `then` runs
    // when it has arrived; a missing or damaged one leads back as the build's own would.
    void loadAtlas(const std::string& stem, std::function<void(std::shared_ptr<engine::TextureAtlas>)> then);
    void loadPicture(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> then);

    struct Assets {
        std::string background;  // a picture path, or empty for none
        std::string atlasDir;    // the atlas <atlasDir><atlasName>.png/.xml, or empty for none
        std::string atlasName;
        // Sound names the screen cannot be played without (a game played by ear): each must be
        // there and decode when the build starts.
        std::vector<std::string> recordings;
        // Further atlases (each "<dir><name>", its .png and .xml) and whole pictures the pieces are
        // made of, loaded after the atlas in this order: atlas(stem) and picture(path) once built.
        std::vector<std::string> atlases;
        std::vector<std::string> pictures;
    };
    // Where a picture of this size lies to cover the stage with its shape kept: centred, the
    // overflow cut evenly from both sides (never stretched).
    static engine::Rect coverRect(float pictureW, float pictureH, float stageW, float stageH);

protected:
    // Sets whichScreenMI to the id, stops the voice left from before and starts the screen's
    // background loop from its card, unless the screen starts it itself after an intro.
    enum class Loop { Now, AfterIntro };
    StagedScreen(Game& game, int id, Loop loop = Loop::Now);

    // Starts the staged build; each stage that is empty is skipped.
    void build(Assets assets);
    // Called once background and atlas are in.
    virtual void buildPieces() = 0;
    // The per-frame rules, from buildPieces() on.
    virtual void tick() {}
    // The screen's own part of destroy(): forget node pointers, stop what only it plays. The
    // base then stops the loop and the voice, drops the children and the loaded pictures.
    virtual void release() {}
    // Between the background and the atlas (the coin games make their badge here).
    virtual void backgroundReady() {}
    // An asset the screen cannot do without is missing or damaged: the child goes back with a
    // short notice instead of facing a screen that never appears.
    void buildFailed(const std::string& path);

    // A skeletal figure of the screen, on `parent`: its file is one of buildFiles(), and a missing
    // or damaged one leads back as the build's own would.
    SkeletalFigure* addFigure(engine::Node& parent, const std::string& file, const std::string& figure, float boxH,
                              float boxW);

    // A region of the screen's atlas (empty when there is none by that name).
    engine::TextureRegion tex(const std::string& name) const;
    float W() const;
    float H() const;

    Game& game_;

private:
    void backgroundArrived(std::shared_ptr<engine::Texture> picture);
    void loadAtlases();
    void loadNext();

    Assets assets_;
    std::shared_ptr<engine::Texture> backgroundTexture_;
    std::shared_ptr<engine::TextureAtlas> atlas_;
    std::map<std::string, std::shared_ptr<engine::TextureAtlas>> atlases_;
    std::map<std::string, std::shared_ptr<engine::Texture>> pictures_;
    size_t loaded_ = 0;  // of the further atlases and pictures
    std::vector<std::string> figures_;  // the files of the figures made by addFigure()
    engine::Image* background_ = nullptr;
    bool built_ = false;
};
