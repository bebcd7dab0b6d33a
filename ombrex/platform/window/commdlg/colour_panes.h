// SPDX-License-Identifier: MIT
// The drawn parts of the colour dialog: the colour grids, the hue and saturation field, the
// luminosity bar and the preview. Each is a child window of the dialog's template, subclassed
// by one of these objects; they draw the dialog's state and report picks back to it.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/wnd.h>
#include <ombrex/platform/window/commdlg/colour_hsl.h>

OMBREX_WIN32_BEGIN

class CColorDialog;

OMBREX_WIN32_END

namespace ombrex::colour {

// The window class of the panes in the dialog's template.
inline constexpr const char* kPaneClass = "ColourDialogPane";
// Registers kPaneClass once; later calls do nothing.
void RegisterPaneClass();

class ColourPane : public CWnd {
public:
    // A pane that reports its picks to owner (not owned).
    explicit ColourPane(CColorDialog* owner) : owner_(owner) {}

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
    virtual void Paint(HDC dc, const RECT& client) = 0;
    // Mouse: a press (and, while it is held, every move) at a client point.
    virtual void Track(POINT) {}
    virtual bool Key(UINT vk) { return (void)vk, false; }
    // The area inside the sunken edge.
    RECT Inner() const;
    CColorDialog* owner_;

private:
    bool tracking_ = false;
};

// Rows by columns of colour cells; one may be selected, one has the keyboard.
class ColourGrid : public ColourPane {
public:
    ColourGrid(CColorDialog* owner, int rows, int cols, const COLORREF* colours)
        : ColourPane(owner), rows_(rows), cols_(cols), colours_(colours) {}
    int Count() const { return rows_ * cols_; }
    int Selected() const { return selected_; }
    void Select(int index);
    COLORREF ColourAt(int index) const { return colours_[index]; }
    RECT CellRect(int index) const;  // client coordinates

protected:
    void Paint(HDC dc, const RECT& client) override;
    void Track(POINT pt) override;
    bool Key(UINT vk) override;

private:
    void Pick(int index);
    int rows_, cols_;
    const COLORREF* colours_;
    int selected_ = -1;
    int current_ = 0;
};

// Hue across, saturation up, at the middle luminosity; a cross-hair at the current colour.
class HueSatField : public ColourPane {
public:
    using ColourPane::ColourPane;
    ~HueSatField() override;
    POINT PointOf(Hsl hsl) const;  // client coordinates of the cross-hair's centre

protected:
    void Paint(HDC dc, const RECT& client) override;
    void Track(POINT pt) override;
    bool Key(UINT vk) override;

private:
    HBITMAP field_ = nullptr;  // the field's pixels, made once per size
    SIZE fieldSize_{0, 0};
};

// The current hue and saturation from white (top) to black (bottom), with an arrow at the
// current luminosity in the strip to its right.
class LuminosityBar : public ColourPane {
public:
    using ColourPane::ColourPane;
    RECT BarRect() const;  // inside the edge, client coordinates
    int YOf(int lum) const;

protected:
    void Paint(HDC dc, const RECT& client) override;
    void Track(POINT pt) override;
    bool Key(UINT vk) override;
};

// The current colour, and beside it the nearest solid colour of the display.
class ColourPreview : public ColourPane {
public:
    using ColourPane::ColourPane;

protected:
    void Paint(HDC dc, const RECT& client) override;
};

}  // namespace ombrex::colour
