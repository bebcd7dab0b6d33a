// SPDX-License-Identifier: MIT
// The framework's wrappers of the common controls: CTabCtrl and CToolTipCtrl send the controls'
// messages to the window they are attached to.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/wnd.h>
#include <ombrex/platform/window/comctl/tab_control.h>
#include <ombrex/platform/window/comctl/tooltip.h>

OMBREX_WIN32_BEGIN

class CTabCtrl : public CWnd {
public:
    // Creates the tab control as a child of parent in rc (client pixels); FALSE on failure.
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id);
    // Inserts a tab with a copy of text (code page 1252) before index; returns its index, -1 on
    // failure.
    int InsertItem(int index, LPCSTR text);
    // The number of tabs; 0 without a window.
    int GetItemCount() const;
    // The index of the selected tab; -1 for none.
    int GetCurSel() const;
    // Selects a tab (no TCN_SELCHANGING/SELCHANGE sent) and returns the one before; -1 for a bad
    // index.
    int SetCurSel(int index);
    // A tab's rectangle in the control's client pixels; FALSE for a bad index.
    BOOL GetItemRect(int index, RECT* rc) const;
    // The number of rows of tabs (more than 1 only with TCS_MULTILINE).
    int GetRowCount() const;
    // larger FALSE: turns the control's rectangle into its display area; TRUE: the reverse. Pixels.
    void AdjustRect(BOOL larger, RECT* rc);
};

class CToolTipCtrl : public CWnd {
public:
    // Creates the tooltip window, owned by parent's top-level window; FALSE on failure.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // Adds a tool: rect of wnd's client area (pixels) with id, or all of wnd without rect; the text
    // (code page 1252, or LPSTR_TEXTCALLBACK) is copied. FALSE on failure.
    BOOL AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    // Removes the tool of wnd and id (the whole-window tool of wnd when id is 0).
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    // Replaces a tool's text with a copy of text.
    void UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR id = 0);
    // Hands a mouse message of a tool's window to the tooltip, which shows and hides the tip by it.
    void RelayEvent(MSG* msg);
    // Enables (TRUE) or disables and hides (FALSE) the tips.
    void Activate(BOOL activate);
    void SetDelayTime(UINT delay);  // the initial delay; the others follow from it
    // Sets one delay in milliseconds (TTDT_INITIAL, AUTOPOP, RESHOW; -1: its default).
    void SetDelayTime(DWORD which, int ms);
    // The number of tools.
    int GetToolCount() const;
    // Hides the tip now.
    void Pop();
};

OMBREX_WIN32_END
