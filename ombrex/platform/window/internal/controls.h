// SPDX-License-Identifier: MIT
// Helpers shared by the built-in controls.
#pragma once

#include <string>

#include <ombrex/platform/window/internal/window_manager.h>

namespace ombrex::win {

// The standard controls' window procedures.
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboListProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);

// The control's state object, created on first use.
template <class T>
T* StateOf(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return nullptr;
    if (!w->control) w->control = std::make_unique<T>();
    return dynamic_cast<T*>(w->control.get());
}

// Draws text with DrawText; disabled text is engraved (highlight one pixel down and right,
// shadow in place), as the classic look does. UTF-8 text is drawn on one line (DrawLineUtf8).
void DrawControlText(HDC hdc, const std::string& text, RECT rc, UINT format, bool enabled,
                     COLORREF colour, bool utf8 = false);
// Height of a line of the control's font.
int FontHeight(HFONT font);
// Removes the mnemonic ampersands for measuring.
std::string StripMnemonic(const std::string& text);

}  // namespace ombrex::win
