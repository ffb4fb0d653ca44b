// bake: writes the asset tree GeneralAssets/ from content/ and code.
//   bake --content DIR --out DIR [--stamp FILE] [--only STEP] [--force]
// A step is skipped when the hash of its inputs and code matches its last run (DIR.stamps/).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Bake.h"

namespace {

// Passing an earlier result as h chains several strings into one hash, so their order matters. The
// multiplication wraps at 64 bits by design.
uint64_t fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A file that cannot be opened reads as an empty string. The stamp check relies on this: a missing
// stamp never equals a decimal hash, so the step runs.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
    bake::Context ctx;
    ctx.source = OTIPELE_SOURCE_DIR;
    std::string only, stamp;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--content") ctx.content = next();
        else if (a == "--out") ctx.out = next();
        else if (a == "--stamp") stamp = next();
        else if (a == "--only") only = next();
        else if (a == "--force") force = true;
        else {
            std::cerr << "bake: unknown argument " << a << "\n";
            return 2;
        }
    }
    if (ctx.content.empty() || ctx.out.empty()) {
        std::cerr << "usage: bake --content DIR --out DIR [--only STEP] [--force]\n";
        return 2;
    }
    // Stamps live beside the tree, not in it: the tree is what ships.
    const auto stamps = ctx.out.parent_path() / (ctx.out.filename().string() + ".stamps");
    std::filesystem::create_directories(stamps);
    const uint64_t self = fnv(slurp("/proc/self/exe"));
    ctx.pictureReports = stamps / "pictures";
    // How every picture is written is part of every step's output.
    uint64_t writing = 0;
    for (const char* c : {"tools/bake/Bake.cpp", "tools/bake/lib/ShrinkPng.cpp", "tools/bake/lib/ShrinkPng.h",
                          "tools/bake/lib/Png.cpp"})
        writing = fnv(slurp(ctx.source / c), writing);

    // Order by declared dependencies, then by name, so runs are repeatable.
    std::map<std::string, const bake::Step*> byName;
    for (const auto& s : bake::steps()) byName[s.name] = &s;
    std::vector<const bake::Step*> order;
    std::set<std::string> done;
    std::function<void(const bake::Step*)> visit = [&](const bake::Step* s) {
        if (!done.insert(s->name).second) return;
        for (const auto& dep : s->after)
            if (byName.count(dep)) visit(byName[dep]);
        order.push_back(s);
    };
    for (const auto& [name, s] : byName) visit(s);

    int failures = 0;
    for (const auto* s : order) {
        if (!only.empty() && s->name != only) continue;
        uint64_t h = fnv(s->name, writing);
        if (s->code.empty()) h = fnv(std::to_string(self), h);
        for (const auto& c : s->code) {
            std::filesystem::path p(c);
            h = fnv(slurp(p.is_absolute() ? p : ctx.source / p), h);
        }
        for (const auto& in : s->inputs) h = fnv(slurp(ctx.content / in), fnv(in, h));
        const auto stampFile = stamps / (s->name + ".hash");
        const std::string want = std::to_string(h);
        if (!force && slurp(stampFile) == want) continue;
        auto t0 = std::chrono::steady_clock::now();
        try {
            s->run(ctx);
        } catch (const std::exception& e) {
            std::cerr << "bake: step " << s->name << " failed: " << e.what() << "\n";
            ++failures;
            continue;
        }
        std::ofstream(stampFile, std::ios::trunc) << want;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
        std::cout << "bake: " << s->name << " (" << ms << " ms)\n";
    }
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "ok\n";
    return failures ? 1 : 0;
}
