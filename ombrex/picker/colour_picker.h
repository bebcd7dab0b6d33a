// SPDX-License-Identifier: MIT
// CColourPicker: an owner-drawn push button showing a colour in a sunken field, with a drop-down
// arrow that opens the colour palette popup (CColourDropDown) under it.
#pragma once

#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/window/afx.h>

OMBREX_WIN32_BEGIN

// Notifications to the picker's parent: wParam the colour, lParam the picker's control id.
// The popup sends CHANGED, ACCEPTED and CANCELLED to the picker itself, with lParam 0.
inline constexpr auto WM_PICKER_CHANGED = (WM_USER + 1001);
inline constexpr auto WM_PICKER_OPENED = (WM_USER + 1002);
inline constexpr auto WM_PICKER_CLOSED = (WM_USER + 1003);
inline constexpr auto WM_PICKER_ACCEPTED = (WM_USER + 1004);
inline constexpr auto WM_PICKER_CANCELLED = (WM_USER + 1005);

class CColourDropDown;

class CColourPicker : public CButton {
public:
    // A picker showing the button face colour, not yet tied to a window (Create or
    // SubclassDlgItem).
    CColourPicker();
    // Closes an open popup without notifying the parent.
    ~CColourPicker() override;

    static constexpr const char* kRuntimeClassName = "CColourPicker";
    // The class's name, kRuntimeClassName, for callers that tell control objects apart.
    virtual const char* GetRuntimeClass() const { return kRuntimeClassName; }

    // The colour shown: a COLORREF, or 0xFF000000 for the default choice ("Automatic").
    COLORREF GetChosenColour() const { return crChosen; }
    // Shows cr and repaints; the parent is not notified (only the user's choices notify).
    void SetChosenColour(COLORREF cr);
    // Caption of the popup's default item; nullptr or "" removes the item from the next popup.
    void SetDefaultCaption(const char* text);
    // Caption of the item that opens the colour dialog; nullptr or "" removes it likewise.
    void SetCustomCaption(const char* text);
    // The captions the next popup shows (code page 1252); empty when its item is left out.
    const std::string& GetDefaultCaption() const { return sDefaultCaption; }
    const std::string& GetCustomCaption() const { return sCustomCaption; }
    // The colour of the button's caption text.
    void SetCaptionColour(COLORREF cr) { crCaption = cr; }

    // Fixes the height to the arrow's plus two edges and places the arrow at the right end.
    void AdjustSize();
    // Paints the button: the colour field, the arrow, the focus and the pressed look.
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    // Whether the palette popup is open, and where the arrow that opens it lies (client pixels).
    BOOL IsPopupOpen() const { return bPopupOpen; }
    const RECT& GetDropArrowRect() const { return rcDropArrow; }
    // The open popup, or nullptr; it belongs to its window and goes away when it ends.
    CColourDropDown* GetPopup() const;

protected:
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    BOOL OnClicked();
    LRESULT OnPickerAccepted(WPARAM wp, LPARAM lp);
    LRESULT OnPickerCancelled(WPARAM wp, LPARAM lp);
    LRESULT OnPickerChanged(WPARAM wp, LPARAM lp);

private:
    void NotifyParent(UINT msg, COLORREF cr);
    void ClosePopupSilently();

    BOOL bPopupOpen = 0;
    COLORREF crChosen;
    COLORREF crCaption;
    RECT rcDropArrow{};
    std::string sDefaultCaption = "Automatic";
    std::string sCustomCaption = "More Colours...";
    HWND hPopup = nullptr;   // the open popup's window, to reach it while it lives
    bool bCreating = false;  // between PreCreateWindow and WM_CREATE: sizing waits for WM_CREATE

    friend class CColourDropDown;
    OMBREX_DECLARE_MESSAGE_MAP()
};

OMBREX_WIN32_END
