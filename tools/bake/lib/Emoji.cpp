// Twemoji through librsvg, from the pictures kept in the checkout.
#include "lib/Emoji.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "lib/FontLibrary.h"


#ifndef OTIPELE_SOURCE_DIR
#define OTIPELE_SOURCE_DIR "."
#endif

namespace bake {

namespace {

// Tells a codepoint name from real characters: only hex digits and hyphens pass, and the bytes of
// a UTF-8 emoji never do. A bare "7" counts as a name, so it is looked up as 7.svg and not
// converted to 37.
bool looksLikeCodepoints(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '-')) return false;
    return true;
}

// Splits the name at its hyphens, leaves out each "fe0f" part and joins the rest again, so
// "2764-fe0f" becomes "2764". Empty parts go too, so a doubled hyphen shrinks to one.
std::string stripVariation(const std::string& cps) {
    std::string out, part;
    auto flush = [&]() {
        if (!part.empty() && part != "fe0f") out += (out.empty() ? "" : "-") + part;
        part.clear();
    };
    for (char c : cps) {
        if (c == '-') flush();
        else part += c;
    }
    // No hyphen follows the last part, so without this call "1f468-200d" would lose its "200d".
    flush();
    return out;
}

}  // namespace

std::string Emoji::codepoints(const std::string& e, bool keepVariation) {
    std::string out;
    for (char32_t c : utf32(e)) {
        // With U+FE0F dropped, a heart written as U+2764 U+FE0F gives "2764" in place of
        // "2764-fe0f".
        if (!keepVariation && c == 0xFE0F) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%x", unsigned(c));
        out += (out.empty() ? "" : "-") + std::string(buf);
    }
    return out;
}

std::filesystem::path Emoji::twemojiFolder() {
    if (const char* env = std::getenv("OTIPELE_TWEMOJI")) return env;
    return std::filesystem::path(OTIPELE_SOURCE_DIR) / "tools/bake/twemoji";
}

std::optional<std::filesystem::path> Emoji::twemojiFile(const std::string& e) {
    // A codepoint name is used exactly as given; characters are converted with U+FE0F kept, so the
    // exact name gets the first try below.
    const std::string cps = looksLikeCodepoints(e) ? e : codepoints(e);
    const auto dir = twemojiFolder();
    // Twemoji names drop U+FE0F except in some sequences; try the name as given, then without it.
    for (const std::string& name : {cps, stripVariation(cps)}) {
        auto p = dir / (name + ".svg");
        if (std::filesystem::exists(p)) return p;
    }
    return std::nullopt;
}

Canvas Emoji::render(const std::string& e, int size) {
    Canvas c(size, size);
    // Relies on a new Canvas starting with an upright matrix: for a turned or mirrored one, draw
    // calls back into render.
    draw(c, e, 0, 0, size);
    return c;
}

void Emoji::draw(Canvas& into, const std::string& e, double x, double y, double size) {
    // Returns before any lookup, so an emoji that is not kept raises no error at this size.
    if (size <= 0) return;
    cairo_matrix_t m;
    cairo_get_matrix(into.cr(), &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) {
        // librsvg refuses mirrored viewports ("InvalidSize"), and turned ones come out soft;
        // draw upright at the pixel size it will show at, then place that picture.
        const double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
        const Canvas upright = render(e, std::max(1, int(std::lround(size * scale))));
        // Position and size are still in the caller's units, so the current matrix does the
        // mirroring or turning here.
        into.draw(upright, x, y, size, size);
        return;
    }
    if (auto file = twemojiFile(e)) {
        GError* err = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_file(file->c_str(), &err);
        if (!h) {
            // The message is copied before the GError that owns it is freed.
            std::string msg = err ? err->message : "unknown";
            if (err) g_error_free(err);
            throw std::runtime_error("cannot read " + file->string() + ": " + msg);
        }
        RsvgRectangle vp{x, y, size, size};
        cairo_save(into.cr());
        const gboolean ok = rsvg_handle_render_document(h, into.cr(), &vp, &err);
        // Restoring and releasing the handle come before the check of ok, so the failure path
        // leaks neither the handle nor a saved cairo state.
        cairo_restore(into.cr());
        g_object_unref(h);
        if (!ok) {
            std::string msg = err ? err->message : "unknown";
            if (err) g_error_free(err);
            throw std::runtime_error("cannot draw " + file->string() + ": " + msg);
        }
        return;
    }
    const std::string name = looksLikeCodepoints(e) ? e : codepoints(e);
    throw std::runtime_error("emoji " + name + " is not kept in " + twemojiFolder().string() +
                             ": tools/bake/keep_twemoji.sh " + name + " copies it in");
}

}  // namespace bake
