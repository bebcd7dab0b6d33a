// SPDX-License-Identifier: MIT
#include "tests/desktop/desktop_fixture.h"

namespace desktoptest {
namespace {

// Each test starts with the headless backend installed, the window manager reset and one captioned
// window, whose procedure records WM_COMMAND and WM_SYSCOMMAND before passing them on to default
// handling. Script hands the backend an idle callback that plays one input step per call, which
// lets a test drive a modal loop from inside.
LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_SYSCOMMAND || msg == WM_COMMAND)
        DesktopTest::Commands().push_back(Command{msg, wp});
    return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

std::vector<Command>& DesktopTest::Commands() {
    static std::vector<Command> commands;
    return commands;
}

void DesktopTest::SetUp() {
    hb = &ombrex::headless::InstallHeadless();
    ombrex::ResetWindowManager();
    Commands().clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "DesktopMain";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);
    main = CreateWindowEx(0, "DesktopMain", "Main", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                          100, 100, 320, 220, nullptr, nullptr, nullptr, nullptr);
    Pump();
}

void DesktopTest::TearDown() {
    // The idle callback captures this fixture, so it has to go before the fixture is destroyed.
    hb->SetIdleScript(nullptr);
    ombrex::ResetWindowManager();
}

void DesktopTest::Script(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    hb->SetIdleScript([this] {
        if (next_ >= steps_.size()) return false;
        // The index advances before the step runs, so a step that pumps messages itself continues
        // with the following step instead of repeating.
        steps_[next_++]();
        return true;
    });
}

RECT DesktopTest::ItemRect(HMENU m, UINT pos) {
    RECT rc{};
    EXPECT_TRUE(GetMenuItemRect(main, m, pos, &rc));
    return rc;
}

POINT DesktopTest::CaptionPoint() const {
    RECT wr, cr;
    GetWindowRect(main, &wr);
    POINT client{0, 0};
    ClientToScreen(main, &client);
    (void)cr;
    // Halfway between the window's top edge and the client area's top lies in the caption,
    // whatever its height.
    return POINT{(wr.left + wr.right) / 2, (wr.top + client.y) / 2};
}

}  // namespace desktoptest
