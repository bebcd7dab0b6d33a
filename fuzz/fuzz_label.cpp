// SPDX-License-Identifier: MIT
// The embedding facade as a program drives it: a style chosen by the input, the markup laid out
// at a width, drawn over and in place of a buffer smaller or larger than the label, its links
// listed and hit, the pointer moved and clicked (the click handler takes every click, so
// nothing is launched), animations stepped, and the label moved from and used again.
// Input: one byte of flags, one of DPI, one of size, two of wrap width, then the markup.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <ombrex/label.h>

namespace {

void Drive(ombrex::Label& label, int nWidth) {
    if (!label.Layout(nWidth)) return;
    const int w = std::min(label.Width(), 1024), h = std::min(label.Height(), 1024);
    if (w <= 0 || h <= 0) return;
    // A buffer a little smaller than the label, drawn at an offset, so clipping is exercised.
    const int bw = std::max(1, w - 3), bh = std::max(1, h - 2);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(bw) * bh, 0x80402010u);
    const ombrex::PixelTarget target{px.data(), bw, bh, bw * 4};
    label.Draw(target, -1, 1);
    label.Draw(target, 0, 0, ombrex::DrawMode::Replace);
    for (const ombrex::LinkInfo& link : label.Links()) {
        const ombrex::Rect& a = link.area;
        const int x = a.x + a.width / 2, y = a.y + a.height / 2;
        if (label.LinkAt(x, y) && label.PointerMoved(x, y).changed) label.Draw(target);
        label.Click(x, y);
    }
    label.PointerMoved(-1, -1);
    label.PointerLeft();
    for (int i = 0; i < 3 && label.HasAnimations(); ++i)
        if (label.StepAnimations()) label.Draw(target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5 || size > 64 * 1024) return 0;
    const std::uint8_t flags = data[0];
    ombrex::LabelStyle style;
    style.SetEncoding(flags & 1 ? ombrex::TextEncoding::Utf8 : ombrex::TextEncoding::Windows1252)
        .SetDpi(24 + data[1] * 4)
        .SetFontSizePt(1 + data[2] % 48)
        .SetEnabled(!(flags & 2));
    if (flags & 4) style.SetBackground(ombrex::Rgb{255, 255, 240});
    if (flags & 8) style.SetFontFamily("");
    const int nWidth = (data[3] | data[4] << 8) % 700;
    ombrex::Label label;
    label.SetStyle(style);
    if (flags & 16) label.SetRule("a:hover", "color: red; text-decoration: underline");
    label.SetClickHandler([](const ombrex::LinkInfo&) { return true; });
    label.SetMarkup(std::string(reinterpret_cast<const char*>(data + 5), size - 5));
    Drive(label, nWidth);
    // A moved-from label is empty and usable; the moved-to one draws what the first did.
    ombrex::Label moved = std::move(label);
    Drive(moved, nWidth);
    if (label.Width() != 0 || label.Height() != 0 || !label.Links().empty()) {
        std::fprintf(stderr, "a moved-from label is not empty\n");
        std::abort();
    }
    label.SetClickHandler([](const ombrex::LinkInfo&) { return true; });
    label.SetMarkup("<b>again</b>");
    Drive(label, nWidth);
    return 0;
}
