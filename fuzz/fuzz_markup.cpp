// Feeds random markup, style sheets, rules and wrap widths to Measure and Draw.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "platform/gdi/gdi.h"
#include "renderer/markup_renderer.h"

namespace {

struct Surface {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 256, 256);
    Surface() { SelectObject(hDC, hBitmap); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Surface surface;
    FuzzedDataProvider fdp(data, size);
    const int nWidth = fdp.ConsumeIntegralInRange<int>(0, 600);
    const std::uint8_t nFlags = fdp.ConsumeIntegral<std::uint8_t>();
    const int nHover = fdp.ConsumeIntegralInRange<int>(-2, 8);
    const std::string sSheet = fdp.ConsumeRandomLengthString(512);
    const std::string sStyle = fdp.ConsumeRandomLengthString(256);
    const std::string sMarkup = fdp.ConsumeRemainingBytesAsString();

    CMarkupRenderer r;
    if (nFlags & 1) r.SetStyleSheet(sSheet.c_str());
    if (nFlags & 2) r.SetStyle("body", sStyle.c_str());
    if (nFlags & 4) r.SetStyle(".x", sStyle.c_str());
    if (nFlags & 8) r.SetEnabled(FALSE);
    if (nFlags & 16) r.SetConvertNewlines(FALSE);
    r.nMaxWidth = nWidth;

    SIZE sz{};
    r.Measure(surface.hDC, sMarkup.c_str(), &sz);
    r.SetHoverLink(nHover);
    const RECT rc{0, 0, nWidth ? nWidth : 256, 256};
    r.Draw(surface.hDC, &rc);
    r.Draw(surface.hDC, &rc);
    return 0;
}
