// SPDX-License-Identifier: MIT
#include "tests/window/dialog_fit.h"

#include <strings.h>

#include <sstream>

namespace wintest {
namespace {

// Room the controls keep for themselves around their text, as the button and static controls
// draw it: push buttons inset their text by their 2-pixel edge (and one more for the default
// button's frame); check boxes and radio buttons put a 13-pixel box and a 4-pixel gap before it
// and draw the focus rectangle 1 pixel past it; group boxes start their caption 10 pixels in
// and stop it 2 pixels before the right edge.
constexpr int kPushInset = 2;
constexpr int kCheckBox = 13, kCheckGap = 4, kFocusPast = 1;
constexpr int kGroupLead = 10, kGroupTail = 2;

std::string Text(HWND h) {
    char buf[512] = {};
    GetWindowText(h, buf, sizeof buf);
    return buf;
}

std::string ClassOf(HWND h) {
    char buf[64] = {};
    GetClassName(h, buf, sizeof buf);
    return buf;
}

// The text's extent drawn with format inside a box width pixels wide.
SIZE Measure(HWND control, const std::string& text, UINT format, int width) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)));
    RECT rc{0, 0, width, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

}  // namespace

std::vector<std::string> CaptionsThatDoNotFit(HWND dialog) {
    std::vector<std::string> out;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::string text = Text(c), cls = ClassOf(c);
        if (text.empty()) continue;
        const DWORD style = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE));
        RECT rc;
        GetClientRect(c, &rc);
        RECT room = rc;
        UINT format = DT_SINGLELINE;
        if (strcasecmp(cls.c_str(), "STATIC") == 0) {
            switch (style & SS_TYPEMASK) {
                case SS_LEFT:
                case SS_CENTER:
                case SS_RIGHT:
                    format = DT_WORDBREAK | DT_EXPANDTABS;
                    break;
                case SS_SIMPLE:
                    format = DT_SINGLELINE | DT_EXPANDTABS;
                    break;
                case SS_LEFTNOWORDWRAP:
                    format = DT_EXPANDTABS;
                    break;
                default:
                    continue;  // pictures, frames and owner-drawn statics have no caption
            }
            if (style & SS_CENTERIMAGE) format = DT_SINGLELINE | DT_EXPANDTABS;
            if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
        } else if (strcasecmp(cls.c_str(), "BUTTON") == 0) {
            if (style & BS_MULTILINE) format = DT_WORDBREAK;
            switch (style & BS_TYPEMASK) {
                case BS_DEFPUSHBUTTON:
                    InflateRect(&room, -1, -1);
                    [[fallthrough]];
                case BS_PUSHBUTTON:
                    InflateRect(&room, -kPushInset, -kPushInset);
                    break;
                case BS_CHECKBOX:
                case BS_AUTOCHECKBOX:
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                case BS_3STATE:
                case BS_AUTO3STATE:
                    room.left += kCheckBox + kCheckGap;
                    room.right -= kFocusPast;
                    break;
                case BS_GROUPBOX:
                    room.left += kGroupLead;
                    room.right -= kGroupTail;
                    format = DT_SINGLELINE;
                    break;
                default:
                    continue;  // owner-drawn buttons draw what they like
            }
        } else {
            continue;
        }
        const int width = room.right - room.left, height = room.bottom - room.top;
        const SIZE need = Measure(c, text, format, width);
        if (need.cx > width || need.cy > height) {
            std::ostringstream line;
            line << cls << " " << GetDlgCtrlID(c) << " \"" << text << "\" needs " << need.cx
                 << " x " << need.cy << ", has " << width << " x " << height;
            out.push_back(line.str());
        }
    }
    return out;
}

std::vector<UINT> DialogTemplateIds(HINSTANCE module) {
    std::vector<UINT> ids;
    for (UINT id = 1; id <= 0xFFFF; ++id)
        if (ombrex::FindResourceBytes(module, RT_DIALOG, id)) ids.push_back(id);
    return ids;
}

std::vector<std::string> TemplateCaptionsThatDoNotFit(const ombrex::DialogTemplate& tmpl) {
    ombrex::DialogTemplate t = tmpl;
    t.style &= ~(WS_VISIBLE | WS_DISABLED | WS_CHILD);
    t.style |= WS_POPUP;
    HWND dlg = CreateDialogIndirectParam(nullptr, &t, nullptr, nullptr, 0);
    if (!dlg) return {"the template makes no dialog"};
    std::vector<std::string> out = CaptionsThatDoNotFit(dlg);
    DestroyWindow(dlg);
    return out;
}

}  // namespace wintest
