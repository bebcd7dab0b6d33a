// SPDX-License-Identifier: MIT
// The framework classes of the standard controls: thin objects over the control windows.
//
// Each Create makes the control as a child of parent in rc (the parent's client pixels) and
// returns FALSE when that fails. The other inline members send the control message of their
// name (BM_*, EM_*, CB_*, STM_*, WM_CUT ...; the scroll bar ones call the SB_CTL functions) and
// return its answer: indexes count from 0, CB_ERR (-1) means no such item or no selection and
// CB_ERRSPACE no room. Texts are code page 1252 and copied by the control; a window-less
// object's calls answer 0.
#pragma once

#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/wnd.h>

OMBREX_WIN32_BEGIN

class CStatic : public CWnd {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rc, CWnd* parent, UINT id = 0xFFFF) {
        return CreateEx(0, "STATIC", text, style | WS_CHILD, rc, parent, id);
    }
    HICON SetIcon(HICON icon) {
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
    }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};

class CButton : public CWnd {
public:
    BOOL Create(LPCSTR text, DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CreateEx(0, "BUTTON", text, style | WS_CHILD, rc, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
    void SetState(BOOL pushed) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed)); }
    UINT GetButtonStyle() const { return GetStyle() & 0xFF; }
    void SetButtonStyle(UINT style, BOOL redraw = 1) { SendMessage(BM_SETSTYLE, style, redraw); }
    // Owner-drawn buttons draw here; the parent reflects WM_DRAWITEM to it.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // Calls DrawItem for a reflected WM_DRAWITEM; other notifications go to the reflection map.
    BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) override;
};

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CreateEx(0, "EDIT", "", style | WS_CHILD, rc, parent, id);
    }
    // The selection's start and end as byte offsets into the text (end past the last selected
    // byte).
    void GetSel(int& start, int& end) const;
    // The selection as MAKELONG(start, end), byte offsets.
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
    // Selects bytes start..end (end -1: to the end of the text) and, unless noScroll, scrolls the
    // caret into view.
    void SetSel(int start, int end, BOOL noScroll = 0);
    void ReplaceSel(LPCSTR text, BOOL canUndo = 0) {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    BOOL SetReadOnly(BOOL readOnly = 1) {
        return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly));
    }
    void LimitText(int chars = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(chars)); }
    int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
    BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
    void SetModify(BOOL modified = 1) { SendMessage(EM_SETMODIFY, modified); }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }
    BOOL Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
};

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CreateEx(0, "COMBOBOX", "", style | WS_CHILD, rc, parent, id);
    }
    int AddString(LPCSTR s) {
        return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)));
    }
    int InsertString(int index, LPCSTR s) {
        return static_cast<int>(
            SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) {
        return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index)));
    }
    int GetLBTextLen(int index) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
    }
    int GetLBText(int index, LPSTR buffer) const {
        return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index),
                                            reinterpret_cast<LPARAM>(buffer)));
    }
    // The text of item index in out; empty for no such item.
    void GetLBText(int index, std::string& out) const;
    int FindString(int start, LPCSTR s) const {
        return static_cast<int>(
            SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s)));
    }
    int FindStringExact(int start, LPCSTR s) const {
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start),
                                            reinterpret_cast<LPARAM>(s)));
    }
    int SelectString(int start, LPCSTR s) {
        return static_cast<int>(
            SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s)));
    }
    DWORD_PTR GetItemData(int index) const {
        return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
    }
    int SetItemData(int index, DWORD_PTR data) {
        return static_cast<int>(
            SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void ShowDropDown(BOOL show = 1) { SendMessage(CB_SHOWDROPDOWN, show); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
};

class CScrollBar : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
        return CreateEx(0, "SCROLLBAR", "", style | WS_CHILD, rc, parent, id);
    }
    int GetScrollPos() const { return win32::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int pos, BOOL redraw = 1) {
        return win32::SetScrollPos(m_hWnd, SB_CTL, pos, redraw);
    }
    void GetScrollRange(int* minPos, int* maxPos) const {
        win32::GetScrollRange(m_hWnd, SB_CTL, minPos, maxPos);
    }
    void SetScrollRange(int minPos, int maxPos, BOOL redraw = 1) {
        win32::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw);
    }
    BOOL SetScrollInfo(SCROLLINFO* si, BOOL redraw = 1) {
        return win32::SetScrollInfo(m_hWnd, SB_CTL, si, redraw);
    }
    BOOL GetScrollInfo(SCROLLINFO* si, UINT mask = SIF_ALL) {
        si->fMask = mask;
        return win32::GetScrollInfo(m_hWnd, SB_CTL, si);
    }
    void ShowScrollBar(BOOL show = 1) { win32::ShowScrollBar(m_hWnd, SB_CTL, show); }
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) {
        return win32::EnableScrollBar(m_hWnd, SB_CTL, arrows);
    }
};

OMBREX_WIN32_END
