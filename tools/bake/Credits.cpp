// Ships the credits of the art and fonts the pictures are made from inside the asset tree.
#include "Bake.h"

namespace {
const bool registered = bake::add({
    "credits",
    {"credits.txt"},
    [](const bake::Context& ctx) { ctx.write("CREDITS.txt", ctx.readContent("credits.txt")); },
    {},
    {__FILE__},
});
}  // namespace
