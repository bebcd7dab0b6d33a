// SPDX-License-Identifier: MIT
// The control's redraws: DrawContent (what a hover change or an animation tick costs: the
// drawing pass over a copy of the snapshot) beside a full paint (measure, place, draw) with
// the snapshot kept, and a paint that remakes the background too.
#include <benchmark/benchmark.h>

#include <memory>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

namespace {

// The demo's first info text.
const char* const kInfoText =
    "<font face=Verdana size=90%><font color=red>SetIcon(nID)</font><br><hr color=blue "
    "width=280><br><span class=cpp-comment>For example:<br><t>SetIcon(131)</span></font>";
const char* const kMetalText =
    "<b>Metal</b> label with a <a href=\"https://example.org\">link</a> and some text that "
    "wraps over a few lines of the four hundred pixel wide label.";

// Sets up one headless window tree with the control in it; Run builds a new Scene in each call, so
// no window or control is carried over from one benchmark to the next. Set-up and tear-down lie
// outside the timed loop.
struct Scene {
    HWND hParent = nullptr;
    std::unique_ptr<CMarkupStatic> ctrl;

    Scene(const char* szMarkup, int cx, int cy, int nEffect) {
        ombrex::ResetWindowManager();
        ombrex::headless::InstallHeadless();
        // The parent is 40 pixels larger than the control each way and the child sits at 20, 20,
        // which leaves a margin of 20 on every side: a 420 x 120 control gets a 460 x 160 parent.
        hParent = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, cx + 40, cy + 40,
                                 nullptr, nullptr, nullptr, nullptr);
        HWND h = CreateWindowEx(0, "Static", szMarkup, WS_CHILD | WS_VISIBLE, 20, 20, cx, cy,
                                hParent, nullptr, nullptr, nullptr);
        ctrl = std::make_unique<CMarkupStatic>();
        // The window already exists and has the markup as its text; the object is attached to it
        // afterwards, so colours and effect can only be set from here on.
        ctrl->SubclassWindow(h);
        ctrl->SetBkColors(RGB(0xE7, 0xFB, 0xFF), RGB(0xD6, 0xD3, 0xD6), RGB(0xA5, 0xA2, 0xAD));
        ctrl->SetBkEffect(nEffect, 5);
        // Messages queued by the set-up are handled here, so that their cost does not fall into
        // the first timed pass.
        ombrex::PumpMessagesUntilIdle();
    }
    ~Scene() {
        // The order matters: the window goes while its C++ object still exists, then the object is
        // freed, and the window manager is reset last, when no control refers to it.
        ctrl->DestroyWindow();
        ctrl.reset();
        ombrex::ResetWindowManager();
    }
};

enum Mode { kDrawContent, kPaint, kPaintNewBackground };

void Run(benchmark::State& state, const char* szMarkup, int cx, int cy, int nEffect, Mode mode) {
    Scene scene(szMarkup, cx, cy, nEffect);
    CMarkupStatic& c = *scene.ctrl;
    for (auto _ : state) {
        switch (mode) {
            case kDrawContent:
                c.DrawContent(nullptr);
                break;
            case kPaint:
                c.Redraw();
                break;
            case kPaintNewBackground:
                // Effect and granularity are the values the Scene has already set, so each pass
                // remakes the same picture.
                c.SetBkEffect(nEffect, 5);  // drops the snapshot and repaints
                break;
        }
    }
    // The cast comes before the product, which is therefore computed in double: 400 x 200 gives
    // 80000. The counter lets times of differently sized labels be compared.
    state.counters["px"] = double(cx) * cy;
}

void BM_InfoText_DrawContent(benchmark::State& s) {
    Run(s, kInfoText, 420, 120, 0, kDrawContent);
}
void BM_InfoText_Paint(benchmark::State& s) {
    Run(s, kInfoText, 420, 120, 0, kPaint);
}
void BM_Metal400x200_DrawContent(benchmark::State& s) {
    // Effect 15 is the one the contact sheet labels "metal"; the info text runs with 0, labelled
    // "solid".
    Run(s, kMetalText, 400, 200, 15, kDrawContent);
}
void BM_Metal400x200_Paint(benchmark::State& s) {
    Run(s, kMetalText, 400, 200, 15, kPaint);
}
void BM_Metal400x200_PaintNewBackground(benchmark::State& s) {
    Run(s, kMetalText, 400, 200, 15, kPaintNewBackground);
}

}  // namespace

BENCHMARK(BM_InfoText_DrawContent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InfoText_Paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Metal400x200_DrawContent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Metal400x200_Paint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Metal400x200_PaintNewBackground)->Unit(benchmark::kMicrosecond);
