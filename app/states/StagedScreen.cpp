/*
 * Builds a screen step by step from files that arrive later, and takes it down again at any point.
 * build() checks the required recordings, then the background, the main atlas and the further
 * files load one after another, each completion starting the next request. When the list is used
 * up, loadNext() sets `built_` and calls the subclass's buildPieces(); from then on update()
 * passes frames to tick(). A failure at any step goes to buildFailed(), which leaves the screen
 * through a timer. destroy() first revokes the lifetime that the callbacks are bound to.
 */
#include "states/StagedScreen.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "MainP/Game.h"
#include "engine/Mp3Decoder.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/Utils.h"
#include "managers/PlayGenericSound.h"
#include "managers/SkeletalFigure.h"

StagedScreen::StagedScreen(Game& game, int id, Loop loop) : game_(game) {
    // buildFailed() reads this id back to find the way home and to see whether the screen is still
    // the current one.
    game_.whichScreenMI = id;
    game_.playSound->ResetSound();
    const char* background = ScreenRegistry::of(id).backgroundLoop;
    if (background && loop == Loop::Now) game_.playSound->PlayBackGroundSound(background);
}

StagedScreen::~StagedScreen() = default;

float StagedScreen::W() const { return float(game_.stageW); }
float StagedScreen::H() const { return float(game_.stageH); }

engine::TextureRegion StagedScreen::tex(const std::string& name) const {
    // Before the main atlas is in, for example in backgroundReady(), every name gives an empty
    // region.
    return atlas_ ? atlas_->getTexture(name) : engine::TextureRegion{};
}

engine::Rect StagedScreen::coverRect(float pictureW, float pictureH, float stageW, float stageH) {
    if (pictureW <= 0 || pictureH <= 0) return {0, 0, stageW, stageH};
    // The larger scale leaves no edge bare: a 1000 x 500 picture on an 800 x 600 stage takes 1.2
    // over 0.8, becomes 1200 x 600 and starts at x = -200.
    const float scale = std::max(stageW / pictureW, stageH / pictureH);
    const float w = pictureW * scale, h = pictureH * scale;
    return {(stageW - w) / 2, (stageH - h) / 2, w, h};
}

void StagedScreen::build(Assets assets) {
    assets_ = std::move(assets);
    for (const auto& name : assets_.recordings) {
        const std::string path = PlayGenericSound::pathOf(name);
        // A recording without a positive length counts as damaged. The check comes before any load
        // is requested, so a failure here leaves none under way.
        if (!game_.engine.assets.exists(path) || engine::mp3Seconds(game_.engine.assets.resolve(path)) <= 0)
            return buildFailed(path);
    }
    if (assets_.background.empty()) {
        // This hook runs inside build() itself, so a subclass calling build() from its constructor
        // must have set whatever the hook uses before that.
        backgroundReady();
        loadAtlases();
        return;
    }
    loadPicture(assets_.background, [this](std::shared_ptr<engine::Texture> t) { backgroundArrived(std::move(t)); });
}

void StagedScreen::loadAtlas(const std::string& stem, std::function<void(std::shared_ptr<engine::TextureAtlas>)> then) {
    // Splits "/GeneralAssets/Hanoi/atlas" after the last slash. With no slash, npos + 1 wraps to
    // 0, so the folder is empty and the whole stem is the name.
    const auto slash = stem.rfind('/') + 1;
    // A missing or damaged file is reported by the loader.
    game_.utils->loadAtlas(stem.substr(0, slash), stem.substr(slash), std::move(then), lifetime(),
                           [this, stem] { buildFailed(stem + ".png"); });
}

void StagedScreen::loadPicture(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> then) {
    game_.utils->loadImage(path, std::move(then), lifetime(), [this, path] { buildFailed(path); });
}

std::vector<std::string> StagedScreen::buildFiles() const {
    std::vector<std::string> files;
    if (!assets_.background.empty()) files.push_back(assets_.background);
    std::vector<std::string> atlases = assets_.atlases;
    // The main atlas goes in front because it loads before the further ones.
    if (!assets_.atlasDir.empty()) atlases.insert(atlases.begin(), assets_.atlasDir + assets_.atlasName);
    for (const auto& stem : atlases) {
        files.push_back(stem + ".png");
        files.push_back(stem + ".xml");
    }
    files.insert(files.end(), assets_.pictures.begin(), assets_.pictures.end());
    // Figures are listed only once addFigure() has run, so a call before buildPieces() can lack
    // them.
    files.insert(files.end(), figures_.begin(), figures_.end());
    return files;
}

SkeletalFigure* StagedScreen::addFigure(engine::Node& parent, const std::string& file, const std::string& figure,
                                        float boxH, float boxW) {
    figures_.push_back(file);
    return parent.add<SkeletalFigure>(game_, file, figure, boxH, boxW,
                                      lifetime().bind([this, file] { buildFailed(file); }));
}

std::shared_ptr<engine::TextureAtlas> StagedScreen::atlas(const std::string& stem) const {
    // Holds the further atlases only; the main one is reached through atlas() without a name.
    auto it = atlases_.find(stem);
    return it == atlases_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Texture> StagedScreen::picture(const std::string& path) const {
    auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : it->second;
}

void StagedScreen::backgroundArrived(std::shared_ptr<engine::Texture> picture) {
    backgroundTexture_ = std::move(picture);
    // Named by its file ("backGroundSalat"), as scripts and tests look for it.
    const std::string stem = std::filesystem::path(assets_.background).stem().string();
    auto image = std::make_unique<engine::Image>(engine::TextureRegion::whole(backgroundTexture_, stem));
    // Under everything, including the shell's touch shield, which stays the screen's first child
    // above the picture: the picture takes no touches.
    background_ = static_cast<engine::Image*>(addChildAt(std::move(image), 0));
    background_->name = stem;
    background_->touchable = false;
    background_->blend = false;
    const auto cover = coverRect(float(backgroundTexture_->width()), float(backgroundTexture_->height()), W(), H());
    background_->x = cover.x;
    background_->y = cover.y;
    background_->setSize(cover.w, cover.h);
    backgroundReady();
    loadAtlases();
}

void StagedScreen::loadAtlases() {
    if (assets_.atlasDir.empty()) return loadNext();
    loadAtlas(assets_.atlasDir + assets_.atlasName, [this](std::shared_ptr<engine::TextureAtlas> a) {
        atlas_ = std::move(a);
        loadNext();
    });
}

// Requests one file per call. With 2 atlases and 3 pictures, `loaded_` 0 and 1 pick atlases, 2 to
// 4 pick pictures 0 to 2, and 5 ends the build. The counter moves on before the request, so a
// completion that comes at once already sees the next item.
void StagedScreen::loadNext() {
    const size_t atlases = assets_.atlases.size();
    if (loaded_ < atlases) {
        const std::string stem = assets_.atlases[loaded_++];
        return loadAtlas(stem, [this, stem](std::shared_ptr<engine::TextureAtlas> a) {
            atlases_[stem] = std::move(a);
            loadNext();
        });
    }
    if (loaded_ < atlases + assets_.pictures.size()) {
        const std::string path = assets_.pictures[loaded_++ - atlases];
        return loadPicture(path, [this, path](std::shared_ptr<engine::Texture> t) {
            pictures_[path] = std::move(t);
            loadNext();
        });
    }
    // Set before buildPieces(), so code reached from there that asks built() is let through.
    built_ = true;
    buildPieces();
}

void StagedScreen::buildFailed(const std::string& path) {
    std::fprintf(stderr, "otipele: cannot open %s\n", path.c_str());
    const int id = game_.whichScreenMI;
    const int back = ScreenRegistry::of(id).home == ScreenCard::Home::Map ? Game::MAP : Game::MENU_STATE;
    // The callback holds the Game and not `this`, and is bound to the game's lifetime, because it
    // has to outlast the screen it removes.
    Game& game = game_;
    // Out of the build's own call first: the way back destroys this screen.
    game_.engine.timers.after(0, game_.lifetime(), [&game, id, back] {
        // Another screen may have taken over before the timer fires; it must not be closed for
        // this one's failure.
        if (game.whichScreenMI != id) return;
        game.changeState(back);
        game.showSimpleAlert("אופס!", "לא הצלחנו לפתוח את המשחק הזה. נסו משחק אחר.", "אישור");
    });
}

void StagedScreen::update() {
    if (built_) tick();  // destroy() clears it
}

void StagedScreen::destroy() {
    // Timers, tweens and loads still on their way must find nothing to act on.
    lifetime().revoke();
    // Runs while the child nodes still exist, so a subclass can let go of them before
    // removeChildren().
    release();
    // Stops what plays; a loop asked for just before (the back key's "backSound") still starts.
    game_.playSound->killSoundBack();
    game_.playSound->ResetSound();
    removeChildren();
    background_ = nullptr;
    backgroundTexture_.reset();
    atlas_.reset();
    atlases_.clear();
    pictures_.clear();
    built_ = false;
    // Kept last, so no member is touched once the node has left its parent.
    removeFromParent();
}
