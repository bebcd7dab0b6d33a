// SPDX-License-Identifier: MIT
// ombrex::Label: a markup label for programs that draw for themselves (their own event loop,
// an SDL or Cairo surface, an image file). It lays out markup at a width, draws it into a
// 32-bit pixel buffer the caller owns, and answers the pointer: which link is under it, where
// the links are, the hover look, clicks and animation steps. It needs no window.
//
//     ombrex::Label label;
//     label.SetMarkup("<b>Hello</b>, <a href=\"https://example.org\">world</a>");
//     label.Layout(320);                        // wrap at 320 px
//     std::vector<std::uint32_t> px(label.Width() * label.Height());
//     label.Draw({px.data(), label.Width(), label.Height(), label.Width() * 4});
//
// All sizes and coordinates are pixels of the label, (0, 0) at its top-left corner. A Label
// belongs to one thread at a time; different Labels may be used from different threads.
//
// ABI: everything here lives in the versioned namespace ombrex::v1 and keeps its binary form
// for all of 1.x. LabelStyle and Label hide their data, so they can grow; the small structs
// (PixelTarget, Rgb, Rect, LinkInfo, HoverResult) are frozen: their fields, order and size
// never change within 1.x, and what a later 1.x adds comes as new functions or new types.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/version.h>

namespace ombrex {
inline namespace v1 {

// How the bytes of markup are to be read.
enum class TextEncoding {
    Utf8,         // every script, shaped, with bidi and the script's line breaks; link targets
                  // come back in UTF-8 too
    Windows1252,  // bytes of code page 1252, as labels written for the Win32 control are
};

// Byte order of a 32-bit pixel in memory. Both are premultiplied by alpha, the form Cairo's
// ARGB32 (on little-endian machines: BGRA) and SDL's ABGR8888 (RGBA) surfaces use.
enum class PixelFormat {
    Bgra8Premultiplied,
    Rgba8Premultiplied,
};

// A pixel buffer owned by the caller: `height` rows of `width` pixels, `stride` bytes from the
// start of one row to the next (at least width * 4).
struct PixelTarget {
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    PixelFormat format = PixelFormat::Bgra8Premultiplied;
};

// A colour as red, green, blue, 0 to 255 each.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A rectangle of the label: `width` x `height` pixels from (x, y).
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// How Draw puts the label's pixels into the target.
enum class DrawMode {
    Over,     // composes over what the target holds (source-over on premultiplied pixels)
    Replace,  // writes the label's pixels as they are, transparent where it draws nothing
};

// What the label looks like before its markup says anything. A style is a value: copies are
// independent, but share a loaded resource bundle, which never changes once loaded. Changing
// a Label's style takes effect at its next Layout.
//
// The defaults are the facade's own, not the Win32 control's (10 pt Verdana): the body is
// 9 pt "sans-serif" (fontconfig's sans-serif face), black, at 96 pixels per inch, UTF-8,
// enabled, transparent, with the default style sheet and no resource bundle.
class OMBREX_API LabelStyle {
public:
    // The DPI Layout honours; values outside are clamped, with a warning (Label::Warnings).
    static constexpr int kMinDpi = 24;
    static constexpr int kMaxDpi = 2400;
    static constexpr int kMaxFontPixels = 512;

    LabelStyle() noexcept;
    ~LabelStyle();
    LabelStyle(const LabelStyle& other);
    LabelStyle& operator=(const LabelStyle& other);
    LabelStyle(LabelStyle&& other) noexcept;  // leaves `other` with the defaults
    LabelStyle& operator=(LabelStyle&& other) noexcept;

    TextEncoding Encoding() const;
    LabelStyle& SetEncoding(TextEncoding encoding);
    // Pixels per inch for pt, in, cm and mm in markup and for the body's size.
    int Dpi() const;
    LabelStyle& SetDpi(int dpi);
    // The body's font family, a fontconfig family or pattern name ("DejaVu Sans", "serif");
    // empty: the renderer's default face (Verdana, as fontconfig matches it), at FontSizePt.
    const std::string& FontFamily() const;
    LabelStyle& SetFontFamily(std::string_view family);
    // The body's size in points. Layout holds it to 1 to kMaxFontPixels pixels (points * Dpi()
    // / 72, the drawing layer's limit for every font) and warns when it must.
    int FontSizePt() const;
    LabelStyle& SetFontSizePt(int points);
    Rgb TextColour() const;
    LabelStyle& SetTextColour(Rgb colour);
    // Unset: transparent, alpha follows the drawing. Set: every pixel is opaque.
    std::optional<Rgb> Background() const;
    LabelStyle& SetBackground(std::optional<Rgb> colour);
    // False draws the disabled look.
    bool Enabled() const;
    LabelStyle& SetEnabled(bool enabled);
    // Style-sheet text replacing the default sheet; empty: the default sheet.
    const std::string& StyleSheet() const;
    LabelStyle& SetStyleSheet(std::string_view sheet);

    // Reads a resource bundle file (rescomp's output) for the markup's idres images and
    // strings, which are looked up there before the program's own resources. The bundle is
    // read now, once, and belongs to this style and its copies: nothing the program or another
    // Label does frees or changes it. Returns false, and leaves the style without a bundle,
    // when the file cannot be read or is not a bundle; an empty path drops the bundle.
    bool SetResourceBundleFile(const std::string& path);
    // The path last given to SetResourceBundleFile, and whether its bundle was loaded.
    const std::string& ResourceBundleFile() const;
    bool HasResourceBundle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // null: the defaults
    const Impl& Data() const;
    Impl& Edit();
    friend class Label;
};

// One piece of a link as the label last drew it (a link that wraps has a piece per line).
struct LinkInfo {
    int index = -1;          // the link's number in the markup, 0 for the first
    std::string target;      // its href (or msg) text
    bool isMessage = false;  // a "msg" link, meant for the program rather than a browser
    Rect area;               // the piece's box; LinkAt counts its right and bottom edges in too
};

// The result of a pointer move: whether the hover look changed (draw again) and whether the
// pointer is over a link with a target (show a hand cursor).
struct HoverResult {
    bool changed = false;
    bool overLink = false;
};

class OMBREX_API Label {
public:
    Label();
    ~Label();
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;
    // A moved-from Label is empty and valid: every call answers as a new Label's would.
    Label(Label&& other) noexcept;
    Label& operator=(Label&& other) noexcept;

    // The markup to show, in the style's encoding. Takes effect at the next Layout.
    void SetMarkup(std::string_view markup);
    const std::string& Markup() const;
    void SetStyle(const LabelStyle& style);
    const LabelStyle& Style() const;
    // Sets one rule of the style sheet ("body", "a:hover", "h1", ".note", ...) as a property
    // string ("color: red; font-weight: bold"); kept across SetStyle and Layout.
    void SetRule(const std::string& selector, const std::string& properties);

    // Lays the markup out, wrapping at `maxWidth` pixels (0 or less: never wrap). Returns
    // false when the drawing layer cannot give a device context (then the size is 0 x 0).
    bool Layout(int maxWidth = 0);
    // What the last Layout could not do as the style asked, one line each ("dpi 5000 is
    // outside 24 to 2400: 2400 is used"); empty when it did everything as asked.
    const std::string& Warnings() const;
    // The laid-out size in pixels (the renderer's measure: the content plus one pixel).
    int Width() const;
    int Height() const;

    // Draws the laid-out label with its top-left corner at (x, y) of the target, clipped to
    // it. Without a background colour the label's pixels carry their coverage in alpha:
    // DrawMode::Over composes them over what the target holds, DrawMode::Replace writes them
    // as they are (pixels the label does not touch become transparent). Pixels of the target
    // outside the label are never written. Returns false for a bad target (null pixels, sizes
    // <= 0, stride < width * 4), before Layout, or when the drawing layer refuses a surface
    // that large. Also records where the links are (Links, LinkAt).
    bool Draw(const PixelTarget& target, int x = 0, int y = 0, DrawMode mode = DrawMode::Over);

    // Every link piece of the last Draw, in drawing order; empty from a Layout until the next
    // Draw (the pieces' places come from drawing, where the hover look may move them).
    std::vector<LinkInfo> Links() const;
    // The link piece drawn at a point of the label, from the last Draw as Links.
    std::optional<LinkInfo> LinkAt(int x, int y) const;
    // Tracks the pointer at a point of the label (or off it: pass any point outside): the link
    // under it takes the "a:hover" look at the next Draw.
    HoverResult PointerMoved(int x, int y);
    void PointerLeft();
    // A click at a point: calls the click handler with the link there; when there is no
    // handler, or it returns false, a link with a target opens with the desktop's handler
    // (msg links do nothing). Returns true when a link was hit.
    bool Click(int x, int y);
    void SetClickHandler(std::function<bool(const LinkInfo&)> handler);

    // Animated image strips: true when the markup has any.
    bool HasAnimations() const;
    // Advances every strip by one tick; true when a frame changed (draw again).
    bool StepAnimations();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;  // null after a move: made again by the first call that changes
    Impl& Mutable();
};

// Writes premultiplied pixels as a PNG file with alpha (PNG stores straight alpha, so the
// colours are divided back). Returns false for a bad buffer or when the file cannot be written.
OMBREX_API bool WritePng(const std::string& path, const PixelTarget& pixels);

// The version of the library the program runs with, "major.minor.patch"; OMBREX_VERSION_STRING
// is the version it was compiled against.
OMBREX_API const char* Version();

}  // namespace v1
}  // namespace ombrex
