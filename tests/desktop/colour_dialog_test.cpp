// SPDX-License-Identifier: MIT
// The colour dialog driven through the headless screen: grids, field, bar and edits in step,
// custom colours, full and narrow opening, OK and Cancel; the hue, saturation and luminosity
// maths; window icons.
#include <cstdlib>

#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/platform/window/commdlg/colour_panes.h>
#include <ombrex/win32.h>
#include "tests/desktop/desktop_fixture.h"
#include "tests/window/dialog_fit.h"

namespace desktoptest {
namespace {

using ombrex::colour::ColourGrid;
using ombrex::colour::HslToRgb;
using ombrex::colour::HueSatField;
using ombrex::colour::LuminosityBar;
using ombrex::colour::RgbToHsl;
using Hsl = ombrex::colour::Hsl;

// Drives the colour dialog with mouse and keyboard input on the headless screen, and tests the
// colour conversions by themselves. Run turns its steps into a script, notes the dialog in dlg_
// and blocks in DoModal; the lookup, coordinate and reading helpers go through dlg_, so they
// belong inside steps. Input takes effect only when the dialog processes it, so a check comes
// after Pump or in the next step. The last step has to close the dialog, or Run doesn't return.
// The process's custom colours are saved and restored around each test.
class ColourDialogTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // The 16 colours belong to the process and outlive each dialog, so they are copied by
        // value here.
        saved_.assign(CColorDialog::GetSavedCustomColors(),
                      CColorDialog::GetSavedCustomColors() + 16);
    }
    void TearDown() override {
        std::copy(saved_.begin(), saved_.end(), CColorDialog::GetSavedCustomColors());
        DesktopTest::TearDown();
    }

    // Runs the dialog modally; each step runs once the dialog has nothing left to do.
    INT_PTR Run(CColorDialog& d, std::vector<std::function<void(CColorDialog&)>> steps) {
        std::vector<std::function<void()>> wrapped;
        // The dialog is captured by reference, which holds because Run doesn't return before
        // DoModal does; each step is copied into its wrapper.
        for (auto& s : steps) wrapped.push_back([&d, s] { s(d); });
        Script(std::move(wrapped));
        // Set before DoModal, because the steps run inside that call. It isn't cleared afterwards,
        // so the helpers are of no use once the caller's dialog is gone.
        dlg_ = &d;
        return d.DoModal();
    }

    HWND Item(int id) const { return GetDlgItem(dlg_->m_hWnd, id); }
    template <class T>
    T* Pane(int id) const {
        // Gives null if the control's window has no permanent object or one of another class.
        // Callers use the result unchecked, so the id and T have to match.
        return dynamic_cast<T*>(CWnd::FromHandlePermanent(Item(id)));
    }
    POINT ScreenOf(int id, POINT client) const {
        ClientToScreen(Item(id), &client);
        return client;
    }
    POINT CellPoint(int gridId, int index) const {
        // CellRect is in the grid's client coordinates, while injected clicks need screen
        // coordinates.
        return ScreenOf(gridId, Centre(Pane<ColourGrid>(gridId)->CellRect(index)));
    }
    void ClickItem(int id) {
        RECT rc;
        GetClientRect(Item(id), &rc);
        hb->Click(ScreenOf(id, Centre(rc)));
    }
    // Clicks into the edit, clears it and types text, as a user would.
    void TypeInto(int id, const std::string& text) {
        ClickItem(id);
        // End puts the caret behind the last character wherever the click landed. Four backspaces
        // are then enough for the three-digit values used here, and an empty text simply leaves
        // the edit empty.
        hb->PressKey(VK_END);
        for (int i = 0; i < 4; ++i) hb->PressKey(VK_BACK);
        hb->TypeText(text);
    }
    int Number(int id) const {
        char buf[16] = {};
        GetWindowText(Item(id), buf, sizeof buf);
        // An empty edit reads as 0, so a caller who must tell empty from "0" has to read the text
        // itself.
        return std::atoi(buf);
    }
    Hsl EditsHsl() const {
        return Hsl{Number(IDC_COLOR_HUE), Number(IDC_COLOR_SAT), Number(IDC_COLOR_LUM)};
    }
    COLORREF EditsRgb() const {
        return RGB(Number(IDC_COLOR_RED), Number(IDC_COLOR_GREEN), Number(IDC_COLOR_BLUE));
    }
    COLORREF PreviewPixel() const {
        RECT rc;
        GetClientRect(Item(IDC_COLOR_PREVIEW), &rc);
        return hb->ScreenPixel(ScreenOf(IDC_COLOR_PREVIEW, POINT{rc.right / 4, rc.bottom / 2}));
    }

    CColorDialog* dlg_ = nullptr;
    std::vector<COLORREF> saved_;
};

// Opens with the custom part already showing, so tests can use the edits, the field and the bar
// without clicking Define first.
constexpr DWORD kOpen = CC_FULLOPEN | CC_ANYCOLOR;

TEST_F(ColourDialogTest, ReturnsTheColourTypedIntoItsEdits) {
    CColorDialog d(RGB(1, 2, 3), kOpen);
    COLORREF shownInPreview = 0;
    INT_PTR r = Run(d, {[&](CColorDialog&) {
                            TypeInto(IDC_COLOR_RED, "10");
                            TypeInto(IDC_COLOR_GREEN, "200");
                            TypeInto(IDC_COLOR_BLUE, "30");
                        },
                        [&](CColorDialog& dd) {
                            // The typed RGB values have become the current colour, and the hue,
                            // saturation and luminosity edits have followed without being touched.
                            EXPECT_EQ(dd.GetCurrentColor(), RGB(10, 200, 30));
                            EXPECT_EQ(EditsHsl(), RgbToHsl(RGB(10, 200, 30)));
                            shownInPreview = PreviewPixel();
                            hb->PressKey(VK_RETURN);  // the edit has the focus; Enter is OK
                        }});
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d.GetColor(), RGB(10, 200, 30));
    EXPECT_EQ(shownInPreview, RGB(10, 200, 30));
}

TEST_F(ColourDialogTest, ReturnsAColourPickedInTheBasicGridByMouseOrKeyboard) {
    struct Case {
        const char* name;
        std::function<void()> pick;
        // The cell that pick should end on, counted along the rows from 0.
        int index;
    };
    const std::vector<Case> cases = {
        {"click", [this] { hb->Click(CellPoint(IDC_COLOR_BASIC, 28)); }, 28},
        // The grid has the focus at the start; the arrows walk its cells.
        {"arrows",
         [this] {
             // From cell 0, two steps right reach cell 2, and one down adds a row of eight: 10.
             hb->PressKey(VK_RIGHT);
             hb->PressKey(VK_RIGHT);
             hb->PressKey(VK_DOWN);
         },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorDialog d(RGB(1, 2, 3), kOpen);  // in no cell: the keyboard starts at the first
        ColourGrid* grid = nullptr;
        INT_PTR r = Run(d, {[&](CColorDialog&) { c.pick(); },
                            [&](CColorDialog&) {
                                grid = Pane<ColourGrid>(IDC_COLOR_BASIC);
                                EXPECT_EQ(grid->Selected(), c.index);
                                // Choosing a cell also has to fill the edits, not just move the
                                // selection.
                                EXPECT_EQ(EditsRgb(), grid->ColourAt(c.index));
                                ClickItem(IDOK);
                            }});
        ASSERT_EQ(r, IDOK);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(d.GetColor(), grid->ColourAt(c.index));
    }
}

TEST_F(ColourDialogTest, CancelKeepsTheInitialColourWhicheverWayItEnds) {
    const COLORREF init = RGB(12, 34, 56);
    const std::vector<std::pair<const char*, std::function<void()>>> ends = {
        {"Cancel button", [this] { ClickItem(IDCANCEL); }},
        {"Escape", [this] { hb->PressKey(VK_ESCAPE); }},
        {"close box", [this] { hb->RequestClose(HandleToNumber(dlg_->m_hWnd)); }},
    };
    for (const auto& item : ends) {
        const auto& end = item.second;  // a plain reference: lambdas may capture it
        SCOPED_TRACE(item.first);
        CColorDialog d(init, kOpen);
        INT_PTR r = Run(d, {[&](CColorDialog&) {
                                EXPECT_EQ(EditsRgb(), init);  // CC_RGBINIT selects it
                                hb->Click(CellPoint(IDC_COLOR_BASIC, 3));
                                TypeInto(IDC_COLOR_RED, "99");
                            },
                            [&](CColorDialog&) { end(); }});
        EXPECT_EQ(r, IDCANCEL);
        EXPECT_EQ(d.GetColor(), init);
    }
}

TEST_F(ColourDialogTest, WithoutInitialColourItStartsAtBlack) {
    CColorDialog d(RGB(9, 9, 9), CC_FULLOPEN);
    // With the flag cleared, the colour given to the constructor is disregarded, so RGB(9, 9, 9)
    // mustn't appear in the edits.
    d.m_cc.Flags &= ~CC_RGBINIT;
    Run(d, {[&](CColorDialog&) {
            EXPECT_EQ(EditsRgb(), RGB(0, 0, 0));
            ClickItem(IDOK);
        }});
    EXPECT_EQ(d.GetColor(), RGB(0, 0, 0));
}

TEST_F(ColourDialogTest, FullOpenShowsTheCustomPartAtOnceAndDefineOpensItLater) {
    // Filled in by two dialogs in turn: the full width comes from the first and is what the second
    // is measured against, both before and after Define.
    RECT narrow{}, full{};
    {
        CColorDialog d(0, CC_FULLOPEN);
        Run(d, {[&](CColorDialog& dd) {
                EXPECT_TRUE(dd.IsFullOpen());
                EXPECT_TRUE(IsWindowVisible(Item(IDC_COLOR_FIELD)));
                EXPECT_TRUE(IsWindowVisible(Item(IDC_COLOR_ADD)));
                EXPECT_FALSE(IsWindowEnabled(Item(IDC_COLOR_DEFINE)));
                dd.GetWindowRect(&full);
                hb->PressKey(VK_ESCAPE);
            }});
    }
    CColorDialog d(0, 0);
    INT_PTR r = Run(d, {[&](CColorDialog& dd) {
                            EXPECT_FALSE(dd.IsFullOpen());
                            EXPECT_FALSE(IsWindowVisible(Item(IDC_COLOR_FIELD)));
                            EXPECT_FALSE(IsWindowVisible(Item(IDC_COLOR_RED)));
                            EXPECT_TRUE(IsWindowEnabled(Item(IDC_COLOR_DEFINE)));
                            dd.GetWindowRect(&narrow);
                            EXPECT_LT(narrow.right - narrow.left, full.right - full.left);
                            // Hidden edits are out of the Tab ring.
                            for (int i = 0; i < 8; ++i) {
                                hb->PressKey(VK_TAB);
                                Pump();
                                EXPECT_NE(GetFocus(), Item(IDC_COLOR_RED));
                            }
                            // The dialog grows only when this click is processed, so the result is
                            // checked in the next step.
                            ClickItem(IDC_COLOR_DEFINE);
                        },
                        [&](CColorDialog& dd) {
                            EXPECT_TRUE(dd.IsFullOpen());
                            EXPECT_TRUE(IsWindowVisible(Item(IDC_COLOR_FIELD)));
                            EXPECT_FALSE(IsWindowEnabled(Item(IDC_COLOR_DEFINE)));
                            // Define is disabled once used, and a disabled control can't take
                            // keys, so the focus has to move on.
                            EXPECT_NE(GetFocus(), Item(IDC_COLOR_DEFINE));
                            RECT now;
                            dd.GetWindowRect(&now);
                            EXPECT_EQ(now.right - now.left, full.right - full.left);
                            // This dialog started from colour 0, so typing blue alone has to give
                            // RGB(0, 0, 77).
                            TypeInto(IDC_COLOR_BLUE, "77");
                            ClickItem(IDOK);
                        }});
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(d.GetColor(), RGB(0, 0, 77));
}

TEST_F(ColourDialogTest, EveryCaptionFitsWithTheDialogFont) {
    CColorDialog d(0, kOpen);
    Run(d, {[&](CColorDialog& dd) {
            // Measured while the dialog is running, because the check needs its live window
            // handle; an empty list means that each caption has enough room.
            EXPECT_EQ(wintest::CaptionsThatDoNotFit(dd.m_hWnd), std::vector<std::string>{});
            hb->PressKey(VK_ESCAPE);
        }});
}

TEST_F(ColourDialogTest, PreventFullOpenKeepsDefineDisabled) {
    CColorDialog d(0, CC_PREVENTFULLOPEN);
    Run(d, {[&](CColorDialog& dd) {
            EXPECT_FALSE(IsWindowEnabled(Item(IDC_COLOR_DEFINE)));
            EXPECT_FALSE(dd.IsFullOpen());
            hb->PressKey(VK_ESCAPE);
        }});
}

// Known colours and their hue, saturation and luminosity; both directions are exact.
struct Known {
    COLORREF rgb;
    Hsl hsl;
};
// Hue runs from 0 to 239, saturation and luminosity from 0 to 240. For RGB(64, 128, 128) the
// largest and smallest channels add up to 192: luminosity is 192 * 240 / 510, about 90, saturation
// 64 / 192 * 240 = 80, and the hue is cyan's 120. Black and white have no hue of their own and are
// given 160.
const Known kKnown[] = {
    {RGB(255, 0, 0), {0, 240, 120}},    {RGB(255, 255, 0), {40, 240, 120}},
    {RGB(0, 255, 0), {80, 240, 120}},   {RGB(0, 255, 255), {120, 240, 120}},
    {RGB(0, 0, 255), {160, 240, 120}},  {RGB(255, 0, 255), {200, 240, 120}},
    {RGB(0, 0, 0), {160, 0, 0}},        {RGB(255, 255, 255), {160, 0, 240}},
    {RGB(128, 0, 0), {0, 240, 60}},     {RGB(255, 128, 128), {0, 240, 180}},
    {RGB(0, 128, 128), {120, 240, 60}}, {RGB(128, 128, 255), {160, 240, 180}},
    {RGB(255, 128, 0), {20, 240, 120}}, {RGB(64, 128, 128), {120, 80, 90}},
};

TEST(ColourHsl, KnownColoursBothWays) {
    for (const Known& k : kKnown) {
        SCOPED_TRACE(testing::Message() << std::hex << k.rgb);
        EXPECT_EQ(RgbToHsl(k.rgb), k.hsl);
        EXPECT_EQ(HslToRgb(k.hsl), k.rgb);
    }
}

TEST(ColourHsl, RoundTripsMoveAChannelByLessThanHalfAHueStep) {
    // 240 hues around the circle are 6.4 channel levels apart at full strength, so a trip
    // through them may move a channel by half of that and a rounding; never more. Hue wraps
    // instead of running past 239.
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 51) {
                // The steps 17, 15 and 51 all divide 255, so each channel reaches both 0 and 255:
                // 16 * 18 * 6 = 1728 colours.
                const COLORREF c = RGB(r, g, b);
                const Hsl hsl = RgbToHsl(c);
                ASSERT_GE(hsl.h, 0);
                ASSERT_LT(hsl.h, 240);
                const COLORREF back = HslToRgb(hsl);
                // Half of 6.4 levels is 3.2; rounding to whole levels brings the limit to 4.
                EXPECT_LE(std::abs(GetRValue(back) - r), 4) << r << "," << g << "," << b;
                EXPECT_LE(std::abs(GetGValue(back) - g), 4) << r << "," << g << "," << b;
                EXPECT_LE(std::abs(GetBValue(back) - b), 4) << r << "," << g << "," << b;
            }
    // Hue 240 is a full circle and equals hue 0, red.
    EXPECT_EQ(HslToRgb(Hsl{240, 240, 120}), RGB(255, 0, 0));
    // Values out of range are accepted: luminosity 500 counts as 240, which is white whatever the
    // hue and saturation.
    EXPECT_EQ(HslToRgb(Hsl{-40, 300, 500}), RGB(255, 255, 255));
}

TEST_F(ColourDialogTest, EditsFieldAndBarFollowOneAnother) {
    CColorDialog d(0, kOpen);
    Run(d,
        {[&](CColorDialog&) {
             // This round goes in through the RGB edits, the next through the others. The three
             // edits pass through mixed colours while they are typed, so the checks wait until all
             // three are done.
             for (const Known& k : kKnown) {
                 SCOPED_TRACE(testing::Message() << std::hex << k.rgb);
                 TypeInto(IDC_COLOR_RED, std::to_string(GetRValue(k.rgb)));
                 TypeInto(IDC_COLOR_GREEN, std::to_string(GetGValue(k.rgb)));
                 TypeInto(IDC_COLOR_BLUE, std::to_string(GetBValue(k.rgb)));
                 Pump();
                 EXPECT_EQ(EditsHsl(), k.hsl);
                 EXPECT_EQ(PreviewPixel(), k.rgb);
             }
             for (const Known& k : kKnown) {
                 SCOPED_TRACE(testing::Message() << "hsl " << std::hex << k.rgb);
                 TypeInto(IDC_COLOR_HUE, std::to_string(k.hsl.h));
                 TypeInto(IDC_COLOR_SAT, std::to_string(k.hsl.s));
                 TypeInto(IDC_COLOR_LUM, std::to_string(k.hsl.l));
                 Pump();
                 EXPECT_EQ(EditsRgb(), k.rgb);
                 // The dialog's own HSL value has to match as well as the edits, since the field
                 // and the bar are later compared with it.
                 EXPECT_EQ(dlg_->GetCurrentHsl(), k.hsl);
             }
         },
         [&](CColorDialog& dd) {
             // A click in the field sets hue and saturation and keeps luminosity.
             TypeInto(IDC_COLOR_LUM, "100");
             HueSatField* field = Pane<HueSatField>(IDC_COLOR_FIELD);
             // Only hue and saturation decide the place; the luminosity of 0 is a filler, as the
             // comparison below gets the same point with 100.
             const POINT at = field->PointOf(Hsl{60, 180, 0});
             hb->Click(ScreenOf(IDC_COLOR_FIELD, at));
             Pump();
             // A pixel of the field can span more than one saturation step: the click picks
             // one of the values drawn at that point.
             const int sat = EditsHsl().s;
             EXPECT_NEAR(sat, 180, 1);
             EXPECT_EQ(EditsHsl(), (Hsl{60, sat, 100}));
             EXPECT_EQ(EditsRgb(), HslToRgb(Hsl{60, sat, 100}));
             // Converting the new colour back has to give the clicked pixel again, even where the
             // saturation is one off.
             EXPECT_EQ(field->PointOf(dd.GetCurrentHsl()).x, at.x);
             EXPECT_EQ(field->PointOf(dd.GetCurrentHsl()).y, at.y);
             // The field itself shows the hue and saturation under the pointer.
             EXPECT_EQ(hb->ScreenPixel(ScreenOf(IDC_COLOR_FIELD, at)), HslToRgb(Hsl{60, sat, 120}));
             // Dragging on the bar changes luminosity only, and follows past its ends.
             LuminosityBar* bar = Pane<LuminosityBar>(IDC_COLOR_LUMBAR);
             const RECT b = bar->BarRect();
             // The button stays down through the moves that follow, so they count as one drag:
             // from luminosity 200 to 40, then beyond the end.
             hb->MouseDown(ScreenOf(IDC_COLOR_LUMBAR, POINT{b.left + 2, bar->YOf(200)}));
             hb->MoveMouse(ScreenOf(IDC_COLOR_LUMBAR, POINT{b.left + 2, bar->YOf(40)}));
             Pump();
             EXPECT_EQ(EditsHsl(), (Hsl{60, sat, 40}));
             // 50 pixels below the bar the mouse capture still brings the moves in, and the value
             // stops at 0.
             hb->MoveMouse(ScreenOf(IDC_COLOR_LUMBAR, POINT{b.left + 2, b.bottom + 50}));
             hb->MouseUp(ScreenOf(IDC_COLOR_LUMBAR, POINT{b.left + 2, b.bottom + 50}));
             Pump();
             // Black alone would convert to hue 160 and saturation 0. Hue and saturation stay as
             // they were, so the dialog keeps its HSL value instead of working it out again from
             // RGB.
             EXPECT_EQ(EditsHsl(), (Hsl{60, sat, 0}));
             EXPECT_EQ(EditsRgb(), RGB(0, 0, 0));
             // Releasing the button has to give up the capture, or later mouse input would keep
             // going to the bar.
             EXPECT_EQ(GetCapture(), nullptr);
             // The bar takes the keyboard too.
             hb->PressKey(VK_PRIOR);
             Pump();
             // Page Up raises luminosity by 10, and the hue and saturation kept at black come back
             // into use.
             EXPECT_EQ(EditsHsl(), (Hsl{60, sat, 10}));
             hb->PressKey(VK_ESCAPE);
         }});
}

TEST_F(ColourDialogTest, ValuesPastTheirRangeAreClampedInTheEdit) {
    CColorDialog d(0, kOpen);
    Run(d, {[&](CColorDialog&) {
            TypeInto(IDC_COLOR_RED, "300");
            TypeInto(IDC_COLOR_HUE, "250");
            Pump();
            // Hue stops at 239, not 240, because 240 would be the same hue as 0.
            EXPECT_EQ(Number(IDC_COLOR_HUE), 239);
            TypeInto(IDC_COLOR_SAT, "241");
            TypeInto(IDC_COLOR_GREEN, "");  // empty reads as 0 without rewriting the edit
            Pump();
            // Read as text, since Number would give 0 both for an empty edit and for one rewritten
            // to "0".
            char buf[8] = {};
            GetWindowText(Item(IDC_COLOR_GREEN), buf, sizeof buf);
            EXPECT_STREQ(buf, "");
            EXPECT_EQ(GetGValue(dlg_->GetCurrentColor()), 0);
            hb->PressKey(VK_ESCAPE);
        }});
    SUCCEED();
}

TEST_F(ColourDialogTest, AddToCustomColoursFillsCellsInTurnAndOkKeepsThemForTheProcess) {
    COLORREF custom[16];
    // All white to begin with, so a cell that was filled stands out.
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    CColorDialog d(0, kOpen);
    // The dialog now works from the caller's array instead of the process's own set, and writes to
    // it only on OK.
    d.m_cc.lpCustColors = custom;
    INT_PTR r =
        Run(d, {[&](CColorDialog&) {
                    // With no cell chosen, each Add takes the next one: red 1 goes to cell 0 and
                    // red 2 to cell 1.
                    TypeInto(IDC_COLOR_RED, "1");
                    ClickItem(IDC_COLOR_ADD);
                    TypeInto(IDC_COLOR_RED, "2");
                    ClickItem(IDC_COLOR_ADD);
                    // A chosen cell is the one the next Add replaces.
                    hb->Click(CellPoint(IDC_COLOR_CUSTOM, 9));
                    // Choosing the white cell loaded its colour into the edits, so changing red
                    // alone gives RGB(3, 255, 255).
                    TypeInto(IDC_COLOR_RED, "3");
                    ClickItem(IDC_COLOR_ADD);
                },
                [&](CColorDialog&) {
                    ColourGrid* grid = Pane<ColourGrid>(IDC_COLOR_CUSTOM);
                    EXPECT_EQ(grid->ColourAt(0), RGB(1, 0, 0));
                    EXPECT_EQ(grid->ColourAt(1), RGB(2, 0, 0));
                    EXPECT_EQ(grid->ColourAt(9), RGB(3, 255, 255));
                    EXPECT_EQ(grid->Selected(), 9);
                    EXPECT_EQ(custom[0], RGB(255, 255, 255));  // not before OK
                    // The cell shows its colour.
                    EXPECT_EQ(hb->ScreenPixel(CellPoint(IDC_COLOR_CUSTOM, 1)), RGB(2, 0, 0));
                    // Choosing a custom cell makes its colour the current one, so OK returns
                    // RGB(1, 0, 0) and not the colour added last.
                    hb->Click(CellPoint(IDC_COLOR_CUSTOM, 0));
                    ClickItem(IDOK);
                }});
    ASSERT_EQ(r, IDOK);
    EXPECT_EQ(d.GetColor(), RGB(1, 0, 0));
    EXPECT_EQ(custom[0], RGB(1, 0, 0));
    EXPECT_EQ(custom[9], RGB(3, 255, 255));

    // The process's own set: a dialog adds to it, OK keeps it, the next dialog starts from it,
    // and Cancel leaves it alone.
    for (const bool ok : {true, false}) {
        // No array is set here, so this dialog uses the process's set. The OK round comes first,
        // so that the cancelled one has a stored colour to leave alone.
        CColorDialog e(RGB(5, 6, 7), kOpen);
        Run(e, {[&](CColorDialog&) {
                ClickItem(IDC_COLOR_ADD);
                ClickItem(ok ? IDOK : IDCANCEL);
            }});
    }
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(5, 6, 7));
    // Still white, so the cancelled round left no second entry behind.
    EXPECT_EQ(CColorDialog::GetSavedCustomColors()[1], RGB(255, 255, 255));
    CColorDialog f(0, kOpen);
    Run(f, {[&](CColorDialog&) {
            EXPECT_EQ(Pane<ColourGrid>(IDC_COLOR_CUSTOM)->ColourAt(0), RGB(5, 6, 7));
            hb->PressKey(VK_ESCAPE);
        }});
}

TEST_F(ColourDialogTest, TabAndMnemonicsWalkTheControlsOfTheOpenDialog) {
    CColorDialog d(0, kOpen);
    Run(d, {[&](CColorDialog&) {
            std::vector<int> seen;
            // The ring has 13 stops, and the 14th reading has to be the first control again, which
            // shows that Tab wraps around.
            for (int i = 0; i < 14; ++i) {
                // The Tab from the round before has to be processed before the focus is read.
                Pump();
                seen.push_back(GetDlgCtrlID(GetFocus()));
                hb->PressKey(VK_TAB);
            }
            // Define isn't in the ring, because it is disabled while the dialog is fully open.
            const std::vector<int> ring = {
                IDC_COLOR_BASIC,  IDC_COLOR_CUSTOM, IDOK,          IDCANCEL,       IDC_COLOR_FIELD,
                IDC_COLOR_LUMBAR, IDC_COLOR_HUE,    IDC_COLOR_SAT, IDC_COLOR_LUM,  IDC_COLOR_RED,
                IDC_COLOR_GREEN,  IDC_COLOR_BLUE,   IDC_COLOR_ADD, IDC_COLOR_BASIC};
            EXPECT_EQ(seen, ring);
            // A label's mnemonic gives the focus to the control after it.
            using HB = ombrex::headless::HeadlessBackend;
            hb->PressKey('R', HB::kAlt);
            Pump();
            EXPECT_EQ(GetFocus(), Item(IDC_COLOR_RED));
            hb->PressKey('C', HB::kAlt);
            Pump();
            EXPECT_EQ(GetFocus(), Item(IDC_COLOR_CUSTOM));
            hb->PressKey(VK_ESCAPE);
        }});
}

TEST_F(ColourDialogTest, PicturesOfTheDialogOpenAndNarrow) {
    for (const DWORD flags : {kOpen, DWORD{0}}) {
        CColorDialog d(RGB(0, 128, 192), flags);
        Run(d, {[&](CColorDialog&) {
                if (flags & CC_FULLOPEN) ClickItem(IDC_COLOR_ADD);
                hb->Click(CellPoint(IDC_COLOR_BASIC, 13));
                Pump();
                EXPECT_TRUE(hb->CaptureWindowPng(
                    HandleToNumber(dlg_->m_hWnd),
                    ::testing::TempDir() +
                        (flags ? "colour_dialog.png" : "colour_dialog_narrow.png")));
                hb->PressKey(VK_ESCAPE);
            }});
    }
}

}  // namespace
}  // namespace desktoptest
