// Property sheets: pages built from their own dialog templates behind a tab control, created
// when first shown and kept (with their controls' values) until the sheet goes.
#pragma once

#include <string>
#include <vector>

#include "platform/window/afx/common_controls.h"
#include "platform/window/afx/dialog.h"

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    explicit CPropertyPage(const ombrex::DialogTemplate& tmpl);

    // The page becomes the visible one (TRUE) / is about to be left (FALSE keeps it).
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }

    // Keys go to the dialog that holds the sheet, whose dialog manager walks into the page.
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }

    std::string GetCaption() const;
    // The page's size in pixels as its template gives it.
    SIZE TemplateSize() const;

private:
    friend class CPropertySheet;
    BOOL CreatePage(CWnd* sheet);
    UINT m_captionId = 0;
};

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(LPCSTR caption = "", CWnd* parent = nullptr, UINT selectPage = 0);

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page);
    // Tabs wrap into rows instead of running past the edge.
    void EnableStackedTabs(BOOL stacked) { m_stacked = stacked != FALSE; }
    CTabCtrl* GetTabControl() { return &m_tab; }

    // A modeless sheet; as a child it takes WS_CHILD, WS_VISIBLE and WS_TABSTOP.
    virtual BOOL Create(CWnd* parent = nullptr,
                        DWORD style = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME |
                                      WS_VISIBLE,
                        DWORD exStyle = 0);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    bool ShowPage(int index);
    RECT PageRect() const;  // in the sheet's client coordinates

    std::string m_caption;
    CWnd* m_parent = nullptr;
    std::vector<CPropertyPage*> m_pages;
    CTabCtrl m_tab;
    int m_active = -1;
    UINT m_start = 0;
    bool m_stacked = false;
};
