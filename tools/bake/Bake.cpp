// Step registry and the Context file helpers.
#include "Bake.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bake {

// A static inside the function is built on the first call, so add() works from file-level statics
// of other source files whichever of them is initialised first.
static std::vector<Step>& registry() {
    static std::vector<Step> r;
    return r;
}

bool add(Step step) {
    registry().push_back(std::move(step));
    return true;
}

const std::vector<Step>& steps() { return registry(); }

std::string Context::readContent(const std::string& rel) const {
    std::ifstream in(content / rel, std::ios::binary);
    if (!in) throw std::runtime_error("missing content file " + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Context::write(const std::string& rel, const std::string& bytes) const {
    fs::path p = out / rel;
    fs::create_directories(p.parent_path());
    {
        // The inner scope closes this reader before the same path is opened for truncation below.
        // Returning early leaves an unchanged file's modification time alone; a file that does not
        // exist yet fails to open and falls through to the write.
        std::ifstream old(p, std::ios::binary);
        if (old) {
            std::stringstream ss;
            ss << old.rdbuf();
            if (ss.str() == bytes) return;
        }
    }
    std::ofstream o(p, std::ios::binary | std::ios::trunc);
    o.write(bytes.data(), std::streamsize(bytes.size()));
    if (!o) throw std::runtime_error("cannot write " + p.string());
}

}  // namespace bake
