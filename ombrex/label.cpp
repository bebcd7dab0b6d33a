// SPDX-License-Identifier: MIT
// The embedding facade over CMarkupRenderer: one memory DC per label for measuring, a DIB
// section per Draw, and a conversion to the caller's pixel format with real alpha, composed
// over the target or replacing it.
#include <ombrex/label.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex {
inline namespace v1 {

static_assert(LabelStyle::kMaxFontPixels == gdi::kMaxFontPixels);

struct LabelStyle::Impl {
    TextEncoding encoding = TextEncoding::Utf8;
    int dpi = 96;
    std::string fontFamily = "sans-serif";
    int fontSizePt = 9;
    Rgb textColour{0, 0, 0};
    std::optional<Rgb> background;
    bool enabled = true;
    std::string styleSheet;
    std::string bundlePath;
    std::shared_ptr<const ::ombrex::ResourceBundle> bundle;  // shared by copies, never changed
};

namespace {

// Lays out markup through a CMarkupRenderer, draws it into a DIB section and copies the pixels
// into the caller's buffer in its byte order. The markup, style and rule setters only store values
// and clear laidOut; Layout hands them to the renderer and measures, and Draw refuses to run until
// that has happened. Hovering and clicks go through the renderer's hit test and link areas.
// WritePng uses the same surface type to turn premultiplied pixels into a file.
std::string HexColour(Rgb c) {
    // Holds the '#', six digits and the terminator: Rgb{255, 128, 0} gives "#ff8000".
    char sz[8];
    std::snprintf(sz, sizeof sz, "#%02x%02x%02x", c.r, c.g, c.b);
    return sz;
}

// A 32-bit top-down DIB section of cx x cy selected into a DC, cleared to one colour.
struct DrawSurface {
    ScopedDibSection dib;
    ScopedSelect selected;
    const std::uint8_t* bits;

    DrawSurface(HDC dc, int cx, int cy)
        : dib(cx, cy, dc),
          selected(dc, dib.Get()),
          bits(reinterpret_cast<const std::uint8_t*>(dib.Bits())) {}
};

void Fill(HDC hDC, const RECT& rc, COLORREF cr) {
    ScopedObject<HBRUSH> brush(CreateSolidBrush(cr));
    FillRect(hDC, &rc, brush.Get());
}

}  // namespace

// ---- LabelStyle -----------------------------------------------------------------------------

LabelStyle::LabelStyle() noexcept = default;
LabelStyle::~LabelStyle() = default;
LabelStyle::LabelStyle(const LabelStyle& other)
    : impl_(other.impl_ ? std::make_unique<Impl>(*other.impl_) : nullptr) {}
LabelStyle& LabelStyle::operator=(const LabelStyle& other) {
    if (this != &other) impl_ = other.impl_ ? std::make_unique<Impl>(*other.impl_) : nullptr;
    return *this;
}
LabelStyle::LabelStyle(LabelStyle&&) noexcept = default;
LabelStyle& LabelStyle::operator=(LabelStyle&&) noexcept = default;

const LabelStyle::Impl& LabelStyle::Data() const {
    static const Impl defaults;
    return impl_ ? *impl_ : defaults;
}
LabelStyle::Impl& LabelStyle::Edit() {
    if (!impl_) impl_ = std::make_unique<Impl>();
    return *impl_;
}

TextEncoding LabelStyle::Encoding() const {
    return Data().encoding;
}
LabelStyle& LabelStyle::SetEncoding(TextEncoding encoding) {
    Edit().encoding = encoding;
    return *this;
}
int LabelStyle::Dpi() const {
    return Data().dpi;
}
LabelStyle& LabelStyle::SetDpi(int dpi) {
    Edit().dpi = dpi;
    return *this;
}
const std::string& LabelStyle::FontFamily() const {
    return Data().fontFamily;
}
LabelStyle& LabelStyle::SetFontFamily(std::string_view family) {
    Edit().fontFamily.assign(family);
    return *this;
}
int LabelStyle::FontSizePt() const {
    return Data().fontSizePt;
}
LabelStyle& LabelStyle::SetFontSizePt(int points) {
    Edit().fontSizePt = points;
    return *this;
}
Rgb LabelStyle::TextColour() const {
    return Data().textColour;
}
LabelStyle& LabelStyle::SetTextColour(Rgb colour) {
    Edit().textColour = colour;
    return *this;
}
std::optional<Rgb> LabelStyle::Background() const {
    return Data().background;
}
LabelStyle& LabelStyle::SetBackground(std::optional<Rgb> colour) {
    Edit().background = colour;
    return *this;
}
bool LabelStyle::Enabled() const {
    return Data().enabled;
}
LabelStyle& LabelStyle::SetEnabled(bool enabled) {
    Edit().enabled = enabled;
    return *this;
}
const std::string& LabelStyle::StyleSheet() const {
    return Data().styleSheet;
}
LabelStyle& LabelStyle::SetStyleSheet(std::string_view sheet) {
    Edit().styleSheet.assign(sheet);
    return *this;
}

bool LabelStyle::SetResourceBundleFile(const std::string& path) {
    Impl& d = Edit();
    d.bundlePath = path;
    d.bundle.reset();
    if (path.empty()) return true;
    if (auto bundle = ::ombrex::ResourceBundle::Read(path))
        d.bundle = std::make_shared<const ::ombrex::ResourceBundle>(std::move(*bundle));
    return d.bundle != nullptr;
}
const std::string& LabelStyle::ResourceBundleFile() const {
    return Data().bundlePath;
}
bool LabelStyle::HasResourceBundle() const {
    return Data().bundle != nullptr;
}

// ---- Label ----------------------------------------------------------------------------------

struct Label::Impl {
    CMarkupRenderer renderer;
    HDC hDC = nullptr;
    std::string markup;    // as given
    std::string prepared;  // zero-terminated for the renderer
    LabelStyle style;
    std::vector<std::pair<std::string, std::string>> rules;
    std::function<bool(const LinkInfo&)> onClick;
    std::string warnings;
    SIZE size{0, 0};
    bool laidOut = false;

    Impl() : hDC(CreateCompatibleDC(nullptr)) {}
    ~Impl() {
        if (hDC) DeleteDC(hDC);
    }

    void Warn(const std::string& line) {
        if (!warnings.empty()) warnings += '\n';
        warnings += line;
    }

    // The style as the renderer takes it; what it cannot take as asked becomes a warning.
    void ApplyStyle() {
        const LabelStyle::Impl& s = style.Data();
        warnings.clear();
        const int dpi = std::clamp(s.dpi, LabelStyle::kMinDpi, LabelStyle::kMaxDpi);
        if (dpi != s.dpi)
            Warn("dpi " + std::to_string(s.dpi) + " is outside " +
                 std::to_string(LabelStyle::kMinDpi) + " to " +
                 std::to_string(LabelStyle::kMaxDpi) + ": " + std::to_string(dpi) + " is used");
        // The body's size in pixels as the renderer reads points (truncated), held to what
        // every font can be.
        const long long asked = static_cast<long long>(s.fontSizePt) * dpi / 72;
        const long long px = std::clamp<long long>(asked, 1, LabelStyle::kMaxFontPixels);
        if (px != asked)
            Warn("font size " + std::to_string(s.fontSizePt) + " pt is " + std::to_string(asked) +
                 " px at " + std::to_string(dpi) + " dpi, outside 1 to " +
                 std::to_string(LabelStyle::kMaxFontPixels) + " px: " + std::to_string(px) +
                 " px is used");
        if (!s.bundlePath.empty() && !s.bundle)
            Warn("resource bundle " + s.bundlePath +
                 " could not be read: its images and strings are missing");

        renderer.SetResourceBundle(s.bundle);
        SetDcDpi(hDC, dpi);
        renderer.SetStyleSheet(s.styleSheet.empty() ? nullptr : s.styleSheet.c_str());
        // An empty family leaves the face to the renderer; the size applies either way.
        std::string body = s.fontFamily.empty() ? "" : "font-family:" + s.fontFamily + "; ";
        body += "font-size:" + std::to_string(px) + "px; color:" + HexColour(s.textColour);
        renderer.SetStyle("body", body.c_str());
        for (const auto& [selector, properties] : rules)
            renderer.SetStyle(selector.c_str(), properties.c_str());
        renderer.SetEnabled(s.enabled ? TRUE : FALSE);
        renderer.SetTextEncoding(s.encoding == TextEncoding::Utf8 ? CP_UTF8 : CP_ACP);
        prepared = markup;
        // The renderer takes a zero-terminated text: a NUL ends the markup.
        prepared.resize(std::min(prepared.size(), prepared.find('\0')));
    }

    LinkInfo Info(int i) const {
        const ::LinkArea& a = renderer.GetLinkAreas()[static_cast<std::size_t>(i)];
        const RECT& rc = a.rcArea;
        return LinkInfo{a.nLinkIndex, a.sLinkTarget, a.nLinkType == kLinkMsg,
                        Rect{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top}};
    }

    // Draws into a fresh surface over a background colour; false when there is none.
    bool DrawOver(DrawSurface& s, COLORREF cr) {
        if (!s.bits) return false;
        const RECT rc{0, 0, size.cx, size.cy};
        // The fill covers the whole surface, so pixels the markup leaves alone hold exactly cr;
        // the alpha calculation in Draw depends on that.
        Fill(hDC, rc, cr);
        renderer.Draw(hDC, &rc);
        return true;
    }
};

namespace {

const LabelStyle& DefaultLabelStyle() {
    static const LabelStyle style;
    return style;
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// One premultiplied channel of the label over the target's: s + d * (1 - a).
std::uint8_t Over(std::uint8_t s, std::uint8_t d, std::uint8_t a) {
    return static_cast<std::uint8_t>(s + (d * (255 - a) + 127) / 255);
}

}  // namespace

Label::Label() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Label::~Label() = default;
// Moving leaves the source with a null impl_, which the other methods dereference unchecked:
// assign to a moved-from label before using it again.
Label::Label(Label&&) noexcept = default;
Label& Label::operator=(Label&&) noexcept = default;

Label::Impl& Label::Mutable() {
    if (!impl_) impl_ = std::make_unique<Impl>();
    return *impl_;
}

void Label::SetMarkup(std::string_view markup) {
    Impl& d = Mutable();
    d.markup.assign(markup);
    d.laidOut = false;
}
const std::string& Label::Markup() const {
    return impl_ ? impl_->markup : EmptyText();
}
void Label::SetStyle(const LabelStyle& style) {
    Impl& d = Mutable();
    d.style = style;
    d.laidOut = false;
}
const LabelStyle& Label::Style() const {
    return impl_ ? impl_->style : DefaultLabelStyle();
}
void Label::SetRule(const std::string& selector, const std::string& properties) {
    auto& rules = Mutable().rules;
    auto it = std::find_if(rules.begin(), rules.end(),
                           [&](const auto& r) { return r.first == selector; });
    if (it != rules.end())
        it->second = properties;
    else
        rules.emplace_back(selector, properties);
    impl_->laidOut = false;
}

bool Label::Layout(int maxWidth) {
    Impl& d = Mutable();
    d.size = SIZE{0, 0};
    d.laidOut = false;
    if (!d.hDC) return false;
    d.ApplyStyle();
    d.renderer.nMaxWidth = std::max(0, maxWidth);
    d.renderer.Measure(d.hDC, d.prepared.c_str(), &d.size);
    d.size.cx = std::max<LONG>(d.size.cx, 0);
    d.size.cy = std::max<LONG>(d.size.cy, 0);
    d.laidOut = true;
    return true;
}

const std::string& Label::Warnings() const {
    return impl_ ? impl_->warnings : EmptyText();
}
int Label::Width() const {
    return impl_ ? impl_->size.cx : 0;
}
int Label::Height() const {
    return impl_ ? impl_->size.cy : 0;
}

bool Label::Draw(const PixelTarget& t, int x, int y, DrawMode mode) {
    if (!impl_) return false;
    Impl& d = *impl_;
    if (!d.laidOut || !t.pixels || t.width <= 0 || t.height <= 0 ||
        static_cast<long long>(t.stride) < static_cast<long long>(t.width) * 4)
        return false;
    if (d.size.cx <= 0 || d.size.cy <= 0) return true;  // nothing to draw

    const std::optional<Rgb> background = d.style.Background();
    const bool opaque = background.has_value();
    const Rgb bk = background.value_or(Rgb{});
    // Alpha is recovered from two drawings below, which text coloured per channel would tint.
    SetTextGrayscale(d.hDC, opaque ? FALSE : TRUE);
    // Over black the pixels are the premultiplied colour; over white as well, they tell how
    // much of the background shows through: alpha = 255 - (white - black).
    DrawSurface black(d.hDC, d.size.cx, d.size.cy);
    if (!d.DrawOver(black, opaque ? RGB(bk.r, bk.g, bk.b) : RGB(0, 0, 0))) return false;
    std::optional<DrawSurface> white;
    if (!opaque) {
        // The first surface must leave the DC before the second is selected.
        black.selected.Restore();
        white.emplace(d.hDC, d.size.cx, d.size.cy);
        if (!d.DrawOver(*white, RGB(255, 255, 255))) return false;
    }

    const bool rgba = t.format == PixelFormat::Rgba8Premultiplied;
    const bool over = mode == DrawMode::Over;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 =
        static_cast<int>(std::min<long long>(t.width, static_cast<long long>(x) + d.size.cx));
    const int y1 =
        static_cast<int>(std::min<long long>(t.height, static_cast<long long>(y) + d.size.cy));
    const std::size_t srcStride = static_cast<std::size_t>(d.size.cx) * 4;
    for (int ty = y0; ty < y1; ++ty) {
        const std::size_t row = static_cast<std::size_t>(ty - y) * srcStride;
        auto* out = static_cast<std::uint8_t*>(t.pixels) + static_cast<std::size_t>(ty) * t.stride;
        for (int tx = x0; tx < x1; ++tx) {
            const std::uint8_t* b = black.bits + row + static_cast<std::size_t>(tx - x) * 4;
            std::uint8_t a = 255;
            if (white) {
                const std::uint8_t* w = white->bits + row + static_cast<std::size_t>(tx - x) * 4;
                int through = 0;  // how much of the background shows, the most of any channel
                for (int c = 0; c < 3; ++c) through = std::max(through, w[c] - b[c]);
                a = static_cast<std::uint8_t>(255 - std::clamp(through, 0, 255));
            }
            // Premultiplied colour never exceeds its alpha.
            const std::uint8_t blue = std::min(b[0], a), green = std::min(b[1], a),
                               red = std::min(b[2], a);
            const std::uint8_t px[4] = {rgba ? red : blue, green, rgba ? blue : red, a};
            std::uint8_t* o = out + static_cast<std::size_t>(tx) * 4;
            if (over && a < 255) {
                for (int c = 0; c < 4; ++c) o[c] = Over(px[c], o[c], a);
            } else {
                std::memcpy(o, px, 4);
            }
        }
    }
    return true;
}

std::vector<LinkInfo> Label::Links() const {
    std::vector<LinkInfo> links;
    if (!impl_) return links;
    const std::size_t n = impl_->renderer.GetLinkAreas().size();
    links.reserve(n);
    for (std::size_t i = 0; i < n; ++i) links.push_back(impl_->Info(static_cast<int>(i)));
    return links;
}

std::optional<LinkInfo> Label::LinkAt(int x, int y) const {
    if (!impl_) return std::nullopt;
    const int i = impl_->renderer.HitTestLink(POINT{x, y});
    if (i < 0) return std::nullopt;
    return impl_->Info(i);
}

HoverResult Label::PointerMoved(int x, int y) {
    if (!impl_) return HoverResult{};  // no link to be over, none hovered before
    CMarkupRenderer& r = impl_->renderer;
    const int i = r.HitTestLink(POINT{x, y});
    const int link = i < 0 ? -2 : r.GetLinkAreas()[static_cast<std::size_t>(i)].nLinkIndex;
    HoverResult result;
    result.overLink = i >= 0 && !r.GetLinkAreas()[static_cast<std::size_t>(i)].sLinkTarget.empty();
    if (link != r.GetHoverLink()) {
        r.SetHoverLink(link);
        result.changed = true;
    }
    return result;
}

void Label::PointerLeft() {
    if (impl_) impl_->renderer.SetHoverLink(-2);
}

bool Label::Click(int x, int y) {
    if (!impl_) return false;
    CMarkupRenderer& r = impl_->renderer;
    const int i = r.HitTestLink(POINT{x, y});
    if (i < 0) return false;
    const LinkInfo info = impl_->Info(i);
    if (impl_->onClick && impl_->onClick(info)) return true;
    if (!info.isMessage) r.ActivateLink(i);
    return true;
}

void Label::SetClickHandler(std::function<bool(const LinkInfo&)> handler) {
    Mutable().onClick = std::move(handler);
}

bool Label::HasAnimations() const {
    return impl_ && !impl_->renderer.GetAnimations().empty();
}

bool Label::StepAnimations() {
    return impl_ && impl_->renderer.StepAnimations() != FALSE;
}

bool WritePng(const std::string& path, const PixelTarget& t) {
    if (!t.pixels || t.width <= 0 || t.height <= 0 ||
        static_cast<long long>(t.stride) < static_cast<long long>(t.width) * 4)
        return false;
    ScopedDibSection dib(t.width, t.height);
    if (!dib.Ok()) return false;
    const bool rgba = t.format == PixelFormat::Rgba8Premultiplied;
    for (int y = 0; y < t.height; ++y) {
        const auto* in =
            static_cast<const std::uint8_t*>(t.pixels) + static_cast<std::size_t>(y) * t.stride;
        auto* out = reinterpret_cast<std::uint8_t*>(dib.Row(y));
        for (int x = 0; x < t.width; ++x, in += 4, out += 4) {
            const int a = in[3];
            auto straight = [a](int c) {
                return static_cast<std::uint8_t>(a ? std::min(255, (c * 255 + a / 2) / a) : 0);
            };
            out[0] = straight(rgba ? in[2] : in[0]);
            out[1] = straight(in[1]);
            out[2] = straight(rgba ? in[0] : in[2]);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return WriteBitmapPng(dib.Get(), path, true);
}

const char* Version() {
    return OMBREX_VERSION_STRING;
}

}  // namespace v1
}  // namespace ombrex
