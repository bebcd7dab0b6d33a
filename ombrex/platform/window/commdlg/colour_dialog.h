// SPDX-License-Identifier: MIT
// CColorDialog: the desktop's colour chooser. Basic colours, sixteen custom colours kept for
// the life of the process, and (fully open) a hue and saturation field with a luminosity bar
// and hue, saturation, luminosity, red, green and blue edits that follow one another.
#pragma once

#include <array>
#include <memory>

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/dialog.h>
#include <ombrex/platform/window/commdlg/colour_hsl.h>

OMBREX_WIN32_BEGIN

// CHOOSECOLOR flags.
inline constexpr auto CC_RGBINIT = 0x00000001;
inline constexpr auto CC_FULLOPEN = 0x00000002;
inline constexpr auto CC_PREVENTFULLOPEN = 0x00000004;
inline constexpr auto CC_SHOWHELP = 0x00000008;
inline constexpr auto CC_ENABLEHOOK = 0x00000010;
inline constexpr auto CC_SOLIDCOLOR = 0x00000080;
inline constexpr auto CC_ANYCOLOR = 0x00000100;

using LPCCHOOKPROC = UINT_PTR(*)(HWND, UINT, WPARAM, LPARAM);

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    HWND hInstance = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;  // 16 colours, read at start and written back on OK
    DWORD Flags = 0;
    LPARAM lCustData = 0;
    LPCCHOOKPROC lpfnHook = nullptr;
    LPCSTR lpTemplateName = nullptr;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;

// Control ids of the dialog (tests and hooks find the controls by them).
enum : int {
    IDC_COLOR_BASIC = 720,
    IDC_COLOR_CUSTOM = 721,
    IDC_COLOR_DEFINE = 719,
    IDC_COLOR_FIELD = 710,
    IDC_COLOR_LUMBAR = 702,
    IDC_COLOR_PREVIEW = 709,
    IDC_COLOR_HUE = 703,
    IDC_COLOR_SAT = 704,
    IDC_COLOR_LUM = 705,
    IDC_COLOR_RED = 706,
    IDC_COLOR_GREEN = 707,
    IDC_COLOR_BLUE = 708,
    IDC_COLOR_ADD = 712,
};

OMBREX_WIN32_END

namespace ombrex::colour {
class ColourGrid;
class HueSatField;
class LuminosityBar;
class ColourPreview;
}  // namespace ombrex::colour

OMBREX_WIN32_BEGIN

class CColorDialog : public CDialog {
public:
    // A colour dialog starting at clrInit (a COLORREF), CC_* flags in dwFlags (CC_FULLOPEN shows
    // the custom part at once), owned by pParentWnd; m_cc may be changed before DoModal.
    CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    // Frees the panes; the saved custom colours stay for the next dialog.
    ~CColorDialog() override;

    // Runs the dialog; IDOK with the colour in GetColor(), IDCANCEL, or -1 when it cannot be made.
    INT_PTR DoModal() override;
    // The colour chosen (after IDOK), else the initial colour.
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // While the dialog runs: makes clr the current colour everywhere.
    void SetCurrentColor(COLORREF clr);
    // The custom colours every dialog of the process starts from.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;

    // State of a running dialog, for callers and tests.
    COLORREF GetCurrentColor() const { return m_clrCurrent; }
    // The current colour as the dialog's hue, saturation and luminosity (0-240 scales).
    ombrex::colour::Hsl GetCurrentHsl() const { return m_hsl; }
    // Whether the custom colour part is shown.
    bool IsFullOpen() const { return m_bFullOpen; }

    // Called by the dialog's own panes.
    void OnGridPick(int gridId, int index);
    // The hue-saturation field picked hue and sat (0-239, 0-240).
    void OnFieldPick(int hue, int sat);
    // The luminosity bar picked lum (0-240).
    void OnLumPick(int lum);

protected:
    // Builds the panes, fills the edits and selects the initial colour.
    BOOL OnInitDialog() override;
    // Takes the current colour into m_cc.rgbResult and the custom colours back, then ends with
    // IDOK.
    void OnOK() override;
    // The dialog's buttons and edits: open fully, add custom colour, typed numbers.
    BOOL OnCommand(WPARAM wp, LPARAM lp) override;

private:
    enum class From { Outside, Hsl, Rgb };
    void OpenFully();
    void OnAddCustom();
    void OnEditChanged(int id);
    // Makes the colour current; `from` says which edits already show it.
    void SetColour(COLORREF rgb, ombrex::colour::Hsl hsl, From from);
    void ShowNumber(int id, int value);
    int ReadNumber(int id, int max);
    void RefreshPanes();

    COLORREF m_clrCurrent = 0;
    ombrex::colour::Hsl m_hsl;
    bool m_bFullOpen = false;
    bool m_bNarrow = false;  // the window is sized to the basic part
    bool m_bUpdating = false;
    int m_nCustomSlot = 0;  // the custom cell "Add to Custom Colors" writes next
    std::array<COLORREF, 16> m_custom{};
    std::unique_ptr<ombrex::colour::ColourGrid> m_basicGrid, m_customGrid;
    std::unique_ptr<ombrex::colour::HueSatField> m_field;
    std::unique_ptr<ombrex::colour::LuminosityBar> m_lumBar;
    std::unique_ptr<ombrex::colour::ColourPreview> m_preview;
};

OMBREX_WIN32_END
