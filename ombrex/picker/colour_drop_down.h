// SPDX-License-Identifier: MIT
// CColourDropDown: the palette popup a CColourPicker opens under itself. An optional default
// item on top, 40 colour cells, an optional custom item at the bottom that opens the colour
// dialog. It holds the capture while open, reports every highlight change and exactly one end
// (accepted or cancelled) to its picker, and deletes itself when its window goes away.
#pragma once

#include <memory>
#include <string>

#include <ombrex/export.h>
#include <ombrex/picker/colour_table.h>
#include <ombrex/platform/window/afx.h>

OMBREX_WIN32_BEGIN

class CColourPicker;

class CColourDropDown : public CWnd {
public:
    // Item numbers besides the cells 0..39.
    static constexpr int kNoItem = -1;
    static constexpr int kCustomItem = -2;
    static constexpr int kDefaultItem = -3;

    // Opens a popup at the screen point (x, y) for the picker. The popup owns itself: the
    // returned pointer is valid until the popup ends (nullptr when no window could be made).
    static CColourDropDown* Open(int x, int y, COLORREF crOpening, CColourPicker* picker,
                                 const char* defaultCaption, const char* customCaption);

    CColourDropDown(const CColourDropDown&) = delete;
    CColourDropDown& operator=(const CColourDropDown&) = delete;

    // Lays out the items (cells of GetCellSize() pixels, caption boxes sized to their text) and
    // sizes the window to hold them.
    void LayoutPopup();
    // Gives each colour cell a tooltip with the colour's name; nothing when no tooltip can be made.
    void AddCellTips();
    // Makes the item showing cr the chosen one (the default item for CLR_DEFAULT); kNoItem when
    // none does.
    void FindColourItem(COLORREF cr);
    // The cell at row and column (kCustomItem or kDefaultItem in either names that item); kNoItem
    // outside the grid or for an item the popup lacks.
    int ItemAt(int row, int column) const;
    // The row of a cell, the item itself for kCustomItem and kDefaultItem; kNoItem for no item.
    int RowOf(int item) const;
    // The column of a cell, as RowOf for the other items.
    int ColumnOf(int item) const;
    // An item's rectangle in client pixels; FALSE for no such item or a null rc.
    BOOL GetItemRect(int item, RECT* rc) const;
    // Highlights item (kNoItem: none), redraws the old and new ones and reports the change to the
    // picker.
    void SetHotItem(int item);
    // Ends the popup once with WM_PICKER_ACCEPTED (anything else counts as cancelled): releases the
    // capture, reports to the picker and destroys the window. Ignored while the colour dialog runs.
    void EndPopup(UINT msg);
    // Draws one item (cell or caption box) into hdc in its client rectangle; nothing for no item.
    void DrawPopupItem(HDC hdc, int item);

    // The item under a client point, or kNoItem.
    int HitTest(POINT client) const;
    // The highlighted item, the chosen one (the colour it opened with) and the colour that would be
    // accepted now; the rectangles below are in client pixels.
    int GetHotItem() const { return nHotItem; }
    int GetChosenItem() const { return nChosenItem; }
    COLORREF GetSelectedColour() const { return crSelected; }
    const RECT& GetPopupRect() const { return rcPopup; }
    const RECT& GetDefaultBox() const { return rcDefaultBox; }
    const RECT& GetCustomBox() const { return rcCustomBox; }
    // The side of a cell and the margin around the grid, in pixels.
    int GetCellSize() const { return nCellSize; }
    int GetInset() const { return nInset; }
    // The font of the caption items (owned by the popup).
    HFONT GetTextFont() const { return fontText; }
    // The tooltip window of the cells; NULL when there is none.
    HWND GetTipWindow() const { return tipNames.GetSafeHwnd(); }
    // Whether the colour dialog the custom item opened is running.
    BOOL IsDialogOpen() const { return bDialogOpen; }
    // The captions of the default and custom items; empty when the popup lacks that item.
    const std::string& GetDefaultCaption() const { return sDefaultCaption; }
    const std::string& GetCustomCaption() const { return sCustomCaption; }
    bool HasDefaultItem() const { return !sDefaultCaption.empty(); }
    bool HasCustomItem() const { return !sCustomCaption.empty(); }

    // Relays mouse messages to the tooltip and takes the capture back while the popup is open.
    BOOL PreTranslateMessage(MSG* msg) override;
    // The popup's messages; deletes the object after its window's last message.
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

protected:
    void PostNcDestroy() override;
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint pt);
    void OnLButtonUp(UINT flags, CPoint pt);
    void OnKeyDown(UINT vk, UINT repeat, UINT flags);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* changer);
    void OnKillFocus(CWnd* next);
    void OnActivateApp(BOOL active, DWORD thread);
    void OnDestroy();

private:
    CColourDropDown(COLORREF crOpening, CColourPicker* picker, const char* defaultCaption,
                    const char* customCaption);
    ~CColourDropDown() override;
    bool Create(int x, int y);
    // The item the arrow key vk leads to from the hot item.
    int KeyTarget(UINT vk) const;
    int ItemAfterLastCell() const;
    int ItemBeforeFirstCell() const;
    bool IsItem(int item) const;
    int DefaultBoxHeight() const;
    void RedrawItem(int item);
    void ReportToPicker(UINT msg, COLORREF cr);
    void DrawCell(HDC hdc, int item);
    void DrawCaptionItem(HDC hdc, int item);
    // Forgets the picker: no more reports (the picker is going away).
    void DetachPicker();
    LRESULT AccessibleObject();

    int nColours = kPickerColourCount;
    int nColumns = kPickerColumns;
    int nRows = 5;
    int nCellSize = 18;
    int nInset;
    int nHotItem = kNoItem;
    int nChosenItem = kNoItem;
    std::string sDefaultCaption;
    std::string sCustomCaption;
    RECT rcCustomBox{};
    RECT rcDefaultBox{};
    RECT rcPopup{};
    HFONT fontText = nullptr;  // owned
    COLORREF crInitial;
    COLORREF crSelected;
    CToolTipCtrl tipNames;
    CColourPicker* pPicker;
    HWND hPicker;  // reports go through the handle, so a vanished picker gets none
    BOOL bDialogOpen = 0;
    bool bEnded = false;  // the one final report has been sent
    // Reports run the picker's and its parent's code, which may destroy the popup; while any
    // of the popup's own calls is on the stack, deleting waits for the outermost to return.
    int nBusy = 0;
    bool bWindowGone = false;
    class BusyScope;
    // The palette as assistive technology reads it (colour_drop_down_accessible.cpp).
    class CAccessiblePalette;
    std::unique_ptr<CAccessiblePalette> pAccessible;
    // The accessible part of an item (0 for none) and the item of a part.
    int PartOfItem(int item) const;
    int ItemOfPart(int part) const;

    friend class CColourPicker;
    friend struct std::default_delete<CColourDropDown>;
    OMBREX_DECLARE_MESSAGE_MAP()
};

OMBREX_WIN32_END
