// SPDX-License-Identifier: MIT
// The embedding facade over CMarkupRenderer: one memory DC per label for measuring, a DIB
// section per Draw, and a conversion to the caller's pixel format with real alpha.
#include <ombrex/label.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex {
namespace {

std::string HexColour(Rgb c) {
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

struct Label::Impl {
    CMarkupRenderer renderer;
    HDC hDC = nullptr;
    std::string markup;    // as given
    std::string prepared;  // in code page 1252
    LabelStyle style;
    std::vector<std::pair<std::string, std::string>> rules;
    std::function<bool(const LinkInfo&)> onClick;
    SIZE size{0, 0};
    bool laidOut = false;

    Impl() : hDC(CreateCompatibleDC(nullptr)) {}
    ~Impl() {
        if (hDC) DeleteDC(hDC);
    }

    void ApplyStyle() {
        if (!style.resourceBundle.empty()) UseResourceBundleFile(style.resourceBundle);
        SetDcDpi(hDC, style.dpi);
        renderer.SetStyleSheet(style.styleSheet.empty() ? nullptr : style.styleSheet.c_str());
        const std::string body = "font-family:" + style.fontFamily +
                                 "; font-size:" + std::to_string(style.fontSizePt) +
                                 "pt; color:" + HexColour(style.textColour);
        renderer.SetStyle("body", body.c_str());
        for (const auto& [selector, properties] : rules)
            renderer.SetStyle(selector.c_str(), properties.c_str());
        renderer.SetEnabled(style.enabled ? TRUE : FALSE);
        renderer.SetTextEncoding(style.encoding == TextEncoding::Utf8 ? CP_UTF8 : CP_ACP);
        prepared = markup;
        // The renderer takes a zero-terminated text: a NUL ends the markup.
        prepared.resize(std::min(prepared.size(), prepared.find('\0')));
    }

    LinkInfo Info(int i) const {
        const LinkArea& a = renderer.GetLinkAreas()[static_cast<std::size_t>(i)];
        return LinkInfo{a.nLinkIndex, a.sLinkTarget, a.nLinkType == kLinkMsg};
    }

    // Draws into a fresh surface over a background colour; false when there is none.
    bool DrawOver(DrawSurface& s, COLORREF cr) {
        if (!s.bits) return false;
        const RECT rc{0, 0, size.cx, size.cy};
        Fill(hDC, rc, cr);
        renderer.Draw(hDC, &rc);
        return true;
    }
};

Label::Label() : impl_(std::make_unique<Impl>()) {}
Label::~Label() = default;
Label::Label(Label&&) noexcept = default;
Label& Label::operator=(Label&&) noexcept = default;

void Label::SetMarkup(std::string_view markup) {
    impl_->markup.assign(markup);
    impl_->laidOut = false;
}
const std::string& Label::Markup() const {
    return impl_->markup;
}
void Label::SetStyle(const LabelStyle& style) {
    impl_->style = style;
    impl_->laidOut = false;
}
const LabelStyle& Label::Style() const {
    return impl_->style;
}
void Label::SetRule(const std::string& selector, const std::string& properties) {
    auto& rules = impl_->rules;
    auto it = std::find_if(rules.begin(), rules.end(),
                           [&](const auto& r) { return r.first == selector; });
    if (it != rules.end())
        it->second = properties;
    else
        rules.emplace_back(selector, properties);
    impl_->laidOut = false;
}

bool Label::Layout(int maxWidth) {
    Impl& d = *impl_;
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

int Label::Width() const {
    return impl_->size.cx;
}
int Label::Height() const {
    return impl_->size.cy;
}

bool Label::Draw(const PixelTarget& t, int x, int y) {
    Impl& d = *impl_;
    if (!d.laidOut || !t.pixels || t.width <= 0 || t.height <= 0 ||
        static_cast<long long>(t.stride) < static_cast<long long>(t.width) * 4)
        return false;
    if (d.size.cx <= 0 || d.size.cy <= 0) return true;  // nothing to draw

    const bool opaque = d.style.background.has_value();
    const Rgb bk = d.style.background.value_or(Rgb{});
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
            std::uint8_t* o = out + static_cast<std::size_t>(tx) * 4;
            o[0] = rgba ? red : blue;
            o[1] = green;
            o[2] = rgba ? blue : red;
            o[3] = a;
        }
    }
    return true;
}

std::optional<LinkInfo> Label::LinkAt(int x, int y) const {
    const int i = impl_->renderer.HitTestLink(POINT{x, y});
    if (i < 0) return std::nullopt;
    return impl_->Info(i);
}

HoverResult Label::PointerMoved(int x, int y) {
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
    impl_->renderer.SetHoverLink(-2);
}

bool Label::Click(int x, int y) {
    CMarkupRenderer& r = impl_->renderer;
    const int i = r.HitTestLink(POINT{x, y});
    if (i < 0) return false;
    const LinkInfo info = impl_->Info(i);
    if (impl_->onClick && impl_->onClick(info)) return true;
    if (!info.isMessage) r.ActivateLink(i);
    return true;
}

void Label::SetClickHandler(std::function<bool(const LinkInfo&)> handler) {
    impl_->onClick = std::move(handler);
}

bool Label::HasAnimations() const {
    return !impl_->renderer.GetAnimations().empty();
}

bool Label::StepAnimations() {
    return impl_->renderer.StepAnimations() != FALSE;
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

}  // namespace ombrex
