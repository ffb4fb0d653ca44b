// Baking the shared art again gives exactly the bytes of the tree the build baked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FreshBake.h"

namespace {

TEST(SharedArtDeterminism, RebakeMatchesTheBuiltTree) {
    const testfiles::FreshBake fresh({"fonts", "generalAtlas", "loadingScreen"}, "shared-art");
    ASSERT_EQ(fresh.ran, 3);
    int files = 0;
    EXPECT_EQ(fresh.differingFromBuilt(files), std::vector<std::string>{}) << "differ between two bakes";
    EXPECT_EQ(files, 11);  // atlas png+xml, splash, four fonts of two files each
}

}  // namespace
