// The framework's wrappers of the common controls: CTabCtrl and CToolTipCtrl send the controls'
// messages to the window they are attached to.
#pragma once

#include "platform/window/afx/wnd.h"
#include "platform/window/comctl/tab_control.h"
#include "platform/window/comctl/tooltip.h"

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rc, CWnd* parent, UINT id);
    int InsertItem(int index, LPCSTR text);
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    BOOL GetItemRect(int index, RECT* rc) const;
    int GetRowCount() const;
    void AdjustRect(BOOL larger, RECT* rc);
};

class CToolTipCtrl : public CWnd {
public:
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR id = 0);
    void RelayEvent(MSG* msg);
    void Activate(BOOL activate);
    void SetDelayTime(UINT delay);  // the initial delay; the others follow from it
    void SetDelayTime(DWORD which, int ms);
    int GetToolCount() const;
    void Pop();
};
