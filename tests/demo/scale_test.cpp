// SPDX-License-Identifier: MIT
// The demo at the desktop's scale: at 144 and 192 pixels per inch the dialog is drawn larger,
// from larger fonts and metrics, not stretched, and every label still shows its whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/demo_dialog.h"
#include "demo/resource.h"
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

namespace demotest {
namespace {

struct Clipped {
    int id;
    std::string text;
    int need, have;
};

// Labels, check boxes, radio buttons and push buttons whose one-line text is wider than the
// room the control gives it.
void FindClipped(HWND parent, std::vector<Clipped>* out) {
    for (HWND h = ::GetWindow(parent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        FindClipped(h, out);
        if (!::IsWindowVisible(h)) continue;
        char cls[32] = {}, text[256] = {};
        ::GetClassName(h, cls, sizeof cls);
        ::GetWindowText(h, text, sizeof text);
        const std::string sClass = cls, sText = text;
        const LONG style = ::GetWindowLong(h, GWL_STYLE);
        if (sText.empty() || sText.find('<') != std::string::npos) continue;  // markup labels
        int room = 0;
        RECT rc{};
        ::GetClientRect(h, &rc);
        if (sClass == "Static" && (style & 0x1F) <= SS_RIGHT) {
            room = rc.right;
        } else if (sClass == "Button") {
            const LONG kind = style & 0x0F;
            if (kind == BS_GROUPBOX) continue;
            const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX ||
                             kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
                             kind == BS_3STATE || kind == BS_AUTO3STATE;
            room = rc.right - (box ? ::GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4);
        } else {
            continue;
        }
        HDC hdc = ::GetDC(h);
        HGDIOBJ old =
            ::SelectObject(hdc, reinterpret_cast<HFONT>(::SendMessage(h, WM_GETFONT, 0, 0)));
        RECT need{0, 0, 0, 0};
        ::DrawText(hdc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(hdc, old);
        ::ReleaseDC(h, hdc);
        if (need.right > room) out->push_back({::GetDlgCtrlID(h), sText, int(need.right), room});
    }
}

// The heights of the Info label's lines of text (its rule, a line of a few pixels, is left out).
std::vector<int> InfoTextLines(CDemoDialog& dlg) {
    std::vector<int> v;
    for (const LineInfo& li : dlg.ctrlInfo.GetRenderer().GetLines())
        if (li.nHeight >= 10) v.push_back(li.nHeight);
    return v;
}

TEST(DemoScale, TheDialogGrowsWithTheResolutionAndEveryLabelStaysWhole) {
    SIZE at96{};
    std::vector<int> lines96;
    for (const int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        ombrex::SetScreenDpi(dpi);
        ombrex::headless::InstallHeadless(MulDiv(1280, dpi, 96), MulDiv(1024, dpi, 96));
        ombrex::ResetWindowManager();
        {
            CDemoDialog dlg;
            ASSERT_TRUE(dlg.Create(IDD_DEMO_DIALOG));
            ombrex::PumpMessagesUntilIdle();
            RECT rc{};
            ::GetWindowRect(dlg.m_hWnd, &rc);
            const SIZE size{rc.right - rc.left, rc.bottom - rc.top};
            if (dpi == 96) at96 = size;
            // Fonts come in whole pixels (8 points is 10.67 at 96, 21.33 at 192), and the dialog
            // units follow the realised font, so the scale is near dpi / 96, not exactly it.
            const double want = dpi / 96.0;
            EXPECT_NEAR(double(size.cx) / at96.cx, want, want * 0.08);
            EXPECT_NEAR(double(size.cy) / at96.cy, want, want * 0.08);
            // The label's text grows as the dialog's font does, once: not by the factor twice.
            const double grown = double(size.cy) / at96.cy;
            const std::vector<int> lines = InfoTextLines(dlg);
            if (dpi == 96) lines96 = lines;
            ASSERT_EQ(lines.size(), lines96.size());
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_NEAR(lines[i], lines96[i] * grown, 2 + lines96[i] * grown * 0.1) << i;
            for (int page = 0; page < 6; ++page) {
                dlg.sheet.SetActivePage(page);
                ombrex::PumpMessagesUntilIdle();
                std::vector<Clipped> clipped;
                FindClipped(dlg.m_hWnd, &clipped);
                for (const Clipped& c : clipped) {
                    ADD_FAILURE() << "page " << page << ": control " << c.id << " \"" << c.text
                                  << "\" needs " << c.need << " pixels, has " << c.have;
                }
            }
            dlg.DestroyWindow();
        }
        ombrex::ResetWindowManager();
    }
    ombrex::SetScreenDpi(96);
}

}  // namespace
}  // namespace demotest
