// Baking the shared art again gives exactly the bytes of the tree the build baked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Bake.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SharedArtDeterminism, RebakeMatchesTheBuiltTree) {
    const char* a = std::getenv("OTIPELE_ASSETS");
    const fs::path built = fs::path(a ? a : ".") / "GeneralAssets";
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
        EXPECT_TRUE(slurp(e.path()) == slurp(built / rel)) << rel << " differs between two bakes";
        ++files;
    }
    EXPECT_EQ(files, 11);  // atlas png+xml, splash, four fonts of two files each
    fs::remove_all(fresh);
}

}  // namespace
