// Baking the shared art again gives exactly the bytes of the tree the build baked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Bake.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using testfiles::readFile;

TEST(SharedArtDeterminism, RebakeMatchesTheBuiltTree) {
    const fs::path built = testfiles::assetsDir() / "GeneralAssets";
    const fs::path fresh = fs::temp_directory_path() / ("shared-art-" + std::to_string(::getpid()));
    fs::remove_all(fresh);
    bake::Context ctx;
    ctx.content = fs::path(OTIPELE_SOURCE_DIR) / "content";
    ctx.out = fresh;
    ctx.source = OTIPELE_SOURCE_DIR;
    int ran = 0;
    for (const auto& step : bake::steps())
        if (step.name == "fonts" || step.name == "generalAtlas" || step.name == "loadingScreen") {
            step.run(ctx);
            ++ran;
        }
    ASSERT_EQ(ran, 3);
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(fresh)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), fresh);
        ASSERT_TRUE(fs::exists(built / rel)) << rel;
        EXPECT_TRUE(readFile(e.path()) == readFile(built / rel)) << rel << " differs between two bakes";
        ++files;
    }
    EXPECT_EQ(files, 11);  // atlas png+xml, splash, four fonts of two files each
    fs::remove_all(fresh);
}

}  // namespace
