// Asset loading: completions come through the main queue, only for files that exist and decode,
// only while their owner lives, and never from outside the asset root.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/AssetLoader.h"
#include "engine/MainQueue.h"
#include "engine/Renderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test its own directory, queue, renderer and loader. The renderer is SDL's software
// one drawing into an 8 x 8 surface, so no window or graphics device is needed.
struct Assets : ::testing::Test {
    fs::path root;
    MainQueue queue;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AssetLoader> loader;

    void SetUp() override {
        // mkdtemp fills in the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char tmpl[] = "/tmp/otipele-assets-XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "GeneralAssets" / "fonts");
        write("GeneralAssets/fonts/a.fnt", "descriptor");
        // Present on disk but impossible to decode, which sets it apart from a missing file.
        write("GeneralAssets/broken.png", "not a png");
        write("secret.txt", "outside");
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(sdl);
        // A real 3 x 2 PNG, written through SDL_image.
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 10, 20, 30, 255));
        IMG_SavePNG(pic, (root / "GeneralAssets" / "pic.png").c_str());
        SDL_FreeSurface(pic);
        // The root is spelled with a ".." in it, yet names the same directory as root, so the
        // tests' paths start with "GeneralAssets/". The folder must already exist for that
        // spelling to resolve.
        loader = std::make_unique<AssetLoader>((root / "GeneralAssets").string() + "/..", queue, *renderer);
    }
    // Takes things down in the reverse order of their making: the loader refers to the renderer,
    // the renderer wraps the SDL one, and that one draws into the surface, so each goes before
    // what it uses.
    void TearDown() override {
        loader.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        fs::remove_all(root);
    }
    // Creates no folders, so the parent of rel must exist. The temporary stream closes at the end
    // of the statement, so the file is complete on return.
    void write(const std::string& rel, const std::string& bytes) {
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
};

}  // namespace

TEST_F(Assets, CompletionsArriveAtTheNextDrainNotBefore) {
    Lifetime owner;
    std::string got;
    loader->loadBytes("/GeneralAssets/fonts/a.fnt", owner, [&](std::string b) { got = std::move(b); });
    // The request has been made but its callback has not run: it waits in the queue until drain(),
    // which then reports the one completion.
    EXPECT_EQ(got, "");
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(got, "descriptor");

    std::shared_ptr<Texture> tex;
    loader->loadTexture("GeneralAssets/pic.png", owner, [&](std::shared_ptr<Texture> t) { tex = std::move(t); });
    EXPECT_FALSE(tex);
    queue.drain();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_EQ(tex->height(), 2);
}

TEST_F(Assets, MissingUndecodableOrOutsideFilesGiveNoCompletion) {
    Lifetime owner;
    // One counter for all the requests: a single wrong callback, whichever it is, makes it
    // non-zero.
    int calls = 0;
    loader->loadBytes("GeneralAssets/none.xml", owner, [&](std::string) { ++calls; });
    loader->loadTexture("GeneralAssets/none.png", owner, [&](std::shared_ptr<Texture>) { ++calls; });
    loader->loadTexture("GeneralAssets/broken.png", owner, [&](std::shared_ptr<Texture>) { ++calls; });
    // This path exists, so checking for existence alone would not be enough to turn it down.
    loader->loadBytes("GeneralAssets/fonts", owner, [&](std::string) { ++calls; });  // a directory
    loader->loadBytes("GeneralAssets/../../etc/passwd", owner, [&](std::string) { ++calls; });
    queue.drain();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(loader->exists("GeneralAssets/pic.png"));
    EXPECT_FALSE(loader->exists("GeneralAssets/none.png"));
}

TEST_F(Assets, ADeadOwnerGetsNothing) {
    // Held by pointer so that the test can end the owner's life between the request and the drain.
    auto screen = std::make_unique<Lifetime>();
    int calls = 0;
    loader->loadBytes("GeneralAssets/fonts/a.fnt", *screen, [&](std::string) { ++calls; });
    loader->loadTexture("GeneralAssets/pic.png", *screen, [&](std::shared_ptr<Texture>) { ++calls; });
    // Must come before drain(): both requests were made while the owner lived, and only its death
    // stops their callbacks.
    screen.reset();
    queue.drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(Assets, ResolvesLeadingSlashesToTheRoot) {
    EXPECT_EQ(loader->resolve("/GeneralAssets/x.png"), loader->resolve("GeneralAssets/x.png"));
    std::string bytes;
    // Several leading slashes count the same as one or none.
    EXPECT_TRUE(loader->readFile("//GeneralAssets/fonts/a.fnt", bytes));
    EXPECT_EQ(bytes, "descriptor");
}

TEST_F(Assets, PrefetchedPicturesCompleteInTheOrderAskedAndKeepTheirFile) {
    // Another picture of another size, so the two cannot be mixed up.
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 5, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pic, nullptr, SDL_MapRGBA(pic->format, 200, 100, 50, 255));
    IMG_SavePNG(pic, (root / "GeneralAssets" / "second.png").c_str());
    SDL_FreeSurface(pic);
    // The prefetch names second.png first while the loads below ask for pic.png first. The widths
    // {3, 5} thus show that the order of the loads decides, not that of the prefetch.
    loader->prefetch({"/GeneralAssets/second.png", "GeneralAssets/pic.png", "GeneralAssets/broken.png",
                      "GeneralAssets/missing.png"});
    Lifetime owner;
    // The callbacks capture these by reference and run inside drain(), so both must still be alive
    // then.
    std::vector<int> widths;
    std::vector<std::shared_ptr<Texture>> got;
    for (const char* path : {"GeneralAssets/pic.png", "GeneralAssets/second.png", "GeneralAssets/broken.png",
                             "GeneralAssets/missing.png"})
        loader->loadTexture(path, owner, [&](std::shared_ptr<Texture> t) {
            widths.push_back(t->width());
            got.push_back(t);
        });
    EXPECT_TRUE(widths.empty());  // not before the drain
    queue.drain();
    EXPECT_EQ(widths, (std::vector<int>{3, 5}));  // the undecodable and the missing give nothing
    // Decoded elsewhere, but still known by its file for a lost device.
    EXPECT_EQ(got[1]->impl()->source, loader->resolve("GeneralAssets/second.png"));
    EXPECT_EQ(renderer->keptBytes(), 0u);
    // Each prefetch serves one load: the next one decodes afresh.
    loader->loadTexture("GeneralAssets/pic.png", owner, [&](std::shared_ptr<Texture> t) { widths.push_back(t->width()); });
    queue.drain();
    // The repeated load adds a second 3 at the end; a picture that could be loaded only once after
    // its prefetch would leave {3, 5}.
    EXPECT_EQ(widths, (std::vector<int>{3, 5, 3}));
}
