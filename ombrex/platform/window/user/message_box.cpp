// SPDX-License-Identifier: MIT
// MessageBox: a dialog built on the fly from its text, sized in the dialog font's units.
#include <algorithm>
#include <cstdio>
#include <string>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/window/internal/dialog.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kMargin = 7, kButtonWidth = 50, kButtonHeight = 14, kGap = 4;

INT_PTR CALLBACK MessageBoxProc(HWND box, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
        const bool onlyOk = !::GetDlgItem(box, IDCANCEL);
        EndDialog(box, onlyOk ? IDOK : LOWORD(wp));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    ombrex::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    t.caption = caption ? caption : "Error";
    t.fontFace = "MS Sans Serif";
    t.pointSize = 8;
    const std::string body = text ? text : "";
    const bool withCancel = (type & MB_TYPEMASK) == MB_OKCANCEL;
    const int buttons = withCancel ? 2 : 1;

    // The text's extent in pixels of the dialog font, wrapped at a third of the screen, then
    // in dialog units.
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(t.pointSize, ombrex::GetScreenDpi(), 72);
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", t.fontFace.c_str());
    HFONT font = CreateFontIndirect(&lf);
    const ombrex::DialogFontUnits units = ombrex::DialogUnitsOfFont(font);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT extent{0, 0, std::max(GetSystemMetrics(SM_CXSCREEN) / 3, units.X(120)), 0};
    DrawText(dc, body.c_str(), static_cast<int>(body.size()), &extent,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    const int textCx = MulDiv(extent.right, 4 * 52, units.letters) + 2;
    const int textCy = std::max(8, MulDiv(extent.bottom, 8, units.height) + 1);
    const int buttonsCx = buttons * kButtonWidth + (buttons - 1) * kGap;
    t.cx = std::max(textCx, buttonsCx) + 2 * kMargin;
    t.cy = kMargin + textCy + kMargin + kButtonHeight + kMargin;

    t.items.push_back({"STATIC", body, kTextId, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                       kMargin, kMargin, textCx, textCy});
    int x = (t.cx - buttonsCx) / 2;
    const int y = t.cy - kMargin - kButtonHeight;
    t.items.push_back({"BUTTON", "OK", IDOK,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, x, y,
                       kButtonWidth, kButtonHeight});
    if (withCancel) {
        x += kButtonWidth + kGap;
        t.items.push_back({"BUTTON", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, x,
                           y, kButtonWidth, kButtonHeight});
    }
    const INT_PTR r = DialogBoxIndirectParam(nullptr, &t, owner, MessageBoxProc, 0);
    return r < 0 ? 0 : static_cast<int>(r);
}

}  // namespace ombrex::win32
