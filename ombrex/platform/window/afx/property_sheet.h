// SPDX-License-Identifier: MIT
// Property sheets: pages built from their own dialog templates behind a tab control, created
// when first shown and kept (with their controls' values) until the sheet goes.
#pragma once

#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/common_controls.h>
#include <ombrex/platform/window/afx/dialog.h>

OMBREX_WIN32_BEGIN

class CPropertyPage : public CDialog {
public:
    // A page from the dialog template of resource id templateId; its tab shows the string of
    // resource id captionId, or the template's caption when 0.
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);
    // A page from a template in memory; its tab shows the template's caption.
    explicit CPropertyPage(const ombrex::DialogTemplate& tmpl);

    // The page becomes the visible one (TRUE) / is about to be left (FALSE keeps it).
    virtual BOOL OnSetActive() { return 1; }
    virtual BOOL OnKillActive() { return UpdateData(1); }

    // Keys go to the dialog that holds the sheet, whose dialog manager walks into the page.
    BOOL PreTranslateMessage(MSG*) override { return 0; }

    // The text of the page's tab (code page 1252); empty when it has none.
    std::string GetCaption() const;
    // The page's size in pixels as its template gives it.
    SIZE TemplateSize() const;

private:
    friend class CPropertySheet;
    // Creates the page's window as a child dialog of the sheet; FALSE without a template or on
    // failure.
    BOOL CreatePage(CWnd* sheet);
    UINT m_captionId = 0;
};

class CPropertySheet : public CWnd {
public:
    // A sheet with no pages; caption is copied; selectPage is shown first.
    explicit CPropertySheet(LPCSTR caption = "", CWnd* parent = nullptr, UINT selectPage = 0);

    // Adds a page at the end (once); the page stays the caller's and must live as long as the
    // sheet.
    void AddPage(CPropertyPage* page);
    // Removes a page and destroys its window; another page becomes active if it was.
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // The page at index; nullptr for a bad index.
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return m_active; }
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    // Shows the page at index once the active one's OnKillActive agrees; before Create, the page to
    // start with. FALSE for a bad index or a refusal.
    BOOL SetActivePage(int index);
    // SetActivePage of a page of the sheet; FALSE for one it does not hold.
    BOOL SetActivePage(CPropertyPage* page);
    // Tabs wrap into rows instead of running past the edge.
    void EnableStackedTabs(BOOL stacked) { m_stacked = stacked != 0; }
    // The sheet's tab control (owned by the sheet; no window before Create).
    CTabCtrl* GetTabControl() { return &m_tab; }

    // A modeless sheet; as a child it takes WS_CHILD, WS_VISIBLE and WS_TABSTOP.
    virtual BOOL Create(CWnd* parent = nullptr,
                        DWORD style = WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME |
                                      WS_VISIBLE,
                        DWORD exStyle = 0);
    // Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and Ctrl+Page Up the previous.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    // Asks the active page before the tab changes (OnKillActive) and shows the new one after.
    BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) override;

private:
    // Shows the page at index in the display area, creating it the first time; false on failure.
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

OMBREX_WIN32_END
