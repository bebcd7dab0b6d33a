// SPDX-License-Identifier: MIT
// ombrex::Label: a markup label for programs that draw for themselves (their own event loop,
// an SDL or Cairo surface, an image file). It lays out markup at a width, draws it into a
// 32-bit pixel buffer the caller owns, and answers the pointer: which link is under it, the
// hover look, clicks and animation steps. It stands on CMarkupRenderer and needs no window.
//
//     ombrex::Label label;
//     label.SetMarkup("<b>Hello</b>, <a href=\"https://example.org\">world</a>");
//     label.Layout(320);                        // wrap at 320 px
//     std::vector<std::uint32_t> px(label.Width() * label.Height());
//     label.Draw({px.data(), label.Width(), label.Height(), label.Width() * 4});
//
// All sizes and coordinates are pixels of the label, (0, 0) at its top-left corner. A Label
// belongs to one thread at a time; different Labels may be used from different threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <ombrex/export.h>

namespace ombrex {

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

// What the label looks like before its markup says anything. Changing any of these takes
// effect at the next Layout.
struct LabelStyle {
    TextEncoding encoding = TextEncoding::Utf8;
    int dpi = 96;  // pixels per inch for pt, in, cm and mm in markup
    std::string fontFamily = "sans-serif";
    int fontSizePt = 9;  // the body text's size in points
    Rgb textColour{0, 0, 0};
    std::optional<Rgb> background;  // unset: transparent, alpha follows the drawing
    bool enabled = true;            // false draws the disabled look
    std::string styleSheet;         // style-sheet text replacing the default sheet if set
    std::string resourceBundle;     // a resource bundle file for idres images, if any
};

// One link as the label drew it.
struct LinkInfo {
    int index = -1;          // the link's number in the markup, 0 for the first
    std::string target;      // its href (or msg) text
    bool isMessage = false;  // a "msg" link, meant for the program rather than a browser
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
    Label(Label&&) noexcept;
    Label& operator=(Label&&) noexcept;

    // The markup to show, in the style's encoding. Takes effect at the next Layout.
    void SetMarkup(std::string_view markup);
    const std::string& Markup() const;
    void SetStyle(const LabelStyle& style);
    const LabelStyle& Style() const;
    // Sets one rule of the style sheet ("body", "a:hover", "h1", ".note", ...) as a property
    // string ("color: red; font-weight: bold"); kept across SetStyle and Layout.
    void SetRule(const std::string& selector, const std::string& properties);

    // Lays the markup out, wrapping at `maxWidth` pixels (0: never wrap). Returns false when
    // the drawing layer cannot give a device context (then the size is 0 x 0).
    bool Layout(int maxWidth = 0);
    // The laid-out size in pixels (the renderer's measure: the content plus one pixel).
    int Width() const;
    int Height() const;

    // Draws the laid-out label with its top-left corner at (x, y) of the target, clipped to
    // it. Without a background colour the label's pixels carry their coverage in alpha, so
    // the result composes over whatever the caller puts beneath; pixels the label does not
    // touch are written as transparent. Returns false for a bad target (null pixels, sizes
    // <= 0, stride < width * 4), before Layout, or when the drawing layer refuses a surface
    // that large.
    bool Draw(const PixelTarget& target, int x = 0, int y = 0);

    // The link drawn at a point of the label, from the last Draw.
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
    std::unique_ptr<Impl> impl_;
};

// Writes premultiplied pixels as a PNG file with alpha (PNG stores straight alpha, so the
// colours are divided back). Returns false for a bad buffer or when the file cannot be written.
OMBREX_API bool WritePng(const std::string& path, const PixelTarget& pixels);

// The library's version, "major.minor.patch".
OMBREX_API const char* Version();

}  // namespace ombrex
