// SPDX-License-Identifier: MIT
// The standard controls' window classes, registered with the window manager's own when it starts.
#include <ombrex/platform/window/internal/controls.h>
#include <ombrex/win32.h>

namespace ombrex::win {

void RegisterControlClasses() {
    struct Sys {
        const char* name;
        WNDPROC proc;
        UINT style;
        LPCSTR cursor;
        int brush;  // COLOR_ index + 1, or 0
    };
    const Sys kSys[] = {
        {"Button", ButtonProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0},
        {"Static", StaticProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0},
        {"Edit", EditProc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM, 0},
        {"ComboBox", ComboProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0},
        {"ComboLBox", ComboListProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, COLOR_WINDOW + 1},
        {"ScrollBar", ScrollBarProc, CS_DBLCLKS | CS_PARENTDC, IDC_ARROW, 0},
    };
    for (const Sys& s : kSys) {
        WNDCLASS wc{};
        wc.style = s.style;
        wc.lpfnWndProc = s.proc;
        wc.hCursor = LoadCursor(nullptr, s.cursor);
        wc.hbrBackground =
            s.brush ? NumberToHandle<HBRUSH>(static_cast<std::uint32_t>(s.brush)) : nullptr;
        wc.lpszClassName = s.name;
        AddClass(wc, true);
    }
}

}  // namespace ombrex::win
