// SPDX-License-Identifier: MIT
// Screen settings, system colours and system metrics: fixed classic tables.
#include <algorithm>
#include <array>
#include <mutex>

#include <ombrex/platform/gdi/objects.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

int g_dpi = 96;
int g_screenCx = 1280;
int g_screenCy = 1024;

constexpr int kColourCount = COLOR_MENUBAR + 1;

// The classic scheme: grey 3-D faces, navy captions and selection, teal desktop.
constexpr std::array<COLORREF, kColourCount> kColours = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(223, 223, 223),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(180, 180, 180),  // 25: unused slot
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};

}  // namespace

}  // namespace ombrex::win32

namespace ombrex {

void SetScreenDpi(int dpi) {
    if (dpi > 0) g_dpi = std::clamp(dpi, 24, 2400);
}

int GetScreenDpi() {
    return g_dpi;
}

void SetScreenSize(int cx, int cy) {
    if (cx > 0) g_screenCx = std::min(cx, kMaxCoordinate);
    if (cy > 0) g_screenCy = std::min(cy, kMaxCoordinate);
}

}  // namespace ombrex

namespace ombrex::win32 {

DWORD GetSysColor(int index) {
    if (index < 0 || index >= kColourCount) return 0;
    return kColours[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
    using namespace ombrex::gdi;
    if (index < 0 || index >= kColourCount) return nullptr;
    // One brush per colour, created on first use; DeleteObject leaves it alone.
    static std::array<HBRUSH, kColourCount> brushes{};
    static std::mutex mutex;  // threads may ask for the same brush at once
    std::lock_guard lock(mutex);
    HBRUSH& b = brushes[static_cast<std::size_t>(index)];
    if (!b) {
        auto obj = std::make_unique<BrushObject>();
        obj->style = BS_SOLID;
        obj->colour = kColours[static_cast<std::size_t>(index)];
        obj->stock = true;
        b = Make<HBRUSH>(std::move(obj));
    }
    return b;
}

namespace {

// Sizes of the classic metrics at 96 pixels per inch; they grow with the screen's resolution
// so that captions, frames, bars and icons keep their size to the eye. Hairlines, edges and
// the drag and double-click slack stay in pixels.
int Scaled(int at96) {
    return MulDiv(at96, g_dpi, 96);
}

}  // namespace

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return g_screenCx;
        case SM_CYSCREEN:
            return g_screenCy;
        case SM_CXFULLSCREEN:
            return g_screenCx;
        case SM_CYFULLSCREEN:
            return std::max(0, g_screenCy - Scaled(19));
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return Scaled(16);
        case SM_CYCAPTION:
            return Scaled(19);
        case SM_CYMENU:
            return Scaled(19);
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return Scaled(3);
        case SM_CXFRAME:
        case SM_CYFRAME:
            return Scaled(4);
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return Scaled(32);
        case SM_CXSMICON:
        case SM_CYSMICON:
            return Scaled(16);
        case SM_CYSMCAPTION:
            return Scaled(15);
        case SM_CXMIN:
            return Scaled(112);
        case SM_CYMIN:
            return Scaled(27);
        case SM_CXSIZE:
        case SM_CYSIZE:
            return Scaled(18);
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
        case SM_CXDRAG:
        case SM_CYDRAG:
            return 4;
        case SM_CXMENUCHECK:
        case SM_CYMENUCHECK:
            return Scaled(13);
    }
    return 0;
}

}  // namespace ombrex::win32
