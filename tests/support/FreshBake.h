// Bake steps run afresh into a folder of their own, for the tests that hold a bake to giving the
// same bytes every time (compared with the tree the build baked) or that read what a step wrote.
// The folder goes with the object.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "Bake.h"
#include "support/TestFiles.h"

namespace testfiles {

class FreshBake {
public:
    // Runs every bake step named in `steps`; `tag` names the folder. `fullColour`: pictures as
    // drawn, never palette-quantised.
    FreshBake(std::initializer_list<std::string> steps, const std::string& tag, bool fullColour = false)
        : dir(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir);
        bake::Context ctx;
        ctx.fullColour = fullColour;
        ctx.content = sourceDir() / "content";
        ctx.out = dir;
        ctx.source = sourceDir();
        for (const auto& step : bake::steps())
            for (const auto& name : steps)
                if (step.name == name) {
                    step.run(ctx);
                    ++ran;
                }
    }
    ~FreshBake() { std::filesystem::remove_all(dir); }
    FreshBake(const FreshBake&) = delete;
    FreshBake& operator=(const FreshBake&) = delete;

    // Whether the file (below GeneralAssets/) is in both trees with the same bytes.
    bool sameAsBuilt(const std::filesystem::path& rel) const {
        const auto built = assetsDir() / "GeneralAssets" / rel;
        return std::filesystem::exists(dir / rel) && std::filesystem::exists(built) &&
               readFile(dir / rel) == readFile(built);
    }
    // Every file of the fresh bake that is not the same in the built tree; `files` counts them all.
    std::vector<std::string> differingFromBuilt(int& files) const {
        std::vector<std::string> out;
        files = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            ++files;
            const auto rel = std::filesystem::relative(e.path(), dir);
            if (!sameAsBuilt(rel)) out.push_back(rel.string());
        }
        return out;
    }

    const std::filesystem::path dir;
    int ran = 0;  // how many of the named steps ran
};

}  // namespace testfiles
