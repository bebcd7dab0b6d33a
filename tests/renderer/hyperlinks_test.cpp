// SPDX-License-Identifier: MIT
// Hot areas, hover notifications, the hand cursor and link activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrex/platform/shell/registry.h>
#include <ombrex/platform/shell/shell.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

// RecordProc tells the two messages apart by number alone and reads wParam as a string pointer for
// kLinkMsg, so the two values must stay different. A hover index read as a pointer would crash.
constexpr UINT kHoverMsg = 0x8064;
constexpr UINT kLinkMsg = WM_USER + 7;

// One message as it reached the window. text stays empty for hover messages, whose wParam is a
// number.
struct Received {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    std::string text;  // the target text of a link message, read during the call
};
// Global because a window procedure is a plain function and has no fixture to write to. SetUp
// empties it, so the counts in a test cover that test alone.
std::vector<Received> g_received;

LRESULT CALLBACK RecordProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == kHoverMsg) g_received.push_back({m, w, l, {}});
    // wParam must point to a null-terminated string here. The copy lets a test compare the text
    // after the call has returned without touching wp.
    if (m == kLinkMsg) g_received.push_back({m, w, l, reinterpret_cast<const char*>(w)});
    // Recorded or not, each message goes on to the default procedure, which the creation messages
    // need for CreateWindowEx to succeed.
    return DefWindowProc(h, m, w, l);
}

// Exposes the recorded areas so that overlaps can be set up directly.
struct TestRenderer : CMarkupRenderer {
    using CMarkupRenderer::arrLinks;
};

class Links : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs for each test, but a class name can be registered only once per process. The
        // flag is set after the assertion, so a failed registration is tried again by the next
        // test.
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = RecordProc;
            wc.lpszClassName = "LinkRecorder";
            ASSERT_NE(RegisterClass(&wc), 0);
            registered = true;
        }
        // The window has no WS_VISIBLE style and is not shown. It exists to receive the
        // notifications.
        hwnd = CreateWindowEx(0, "LinkRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        g_received.clear();
        hdc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(hdc, 600, 200);
        old = SelectObject(hdc, bmp);
        // The launch is recorded before acceptLaunch decides, so refused launches are counted too.
        // acceptLaunch is looked up at each launch, which lets a test replace it after SetUp.
        ombrex::SetLaunchObserver([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return acceptLaunch(argv);
        });
    }
    void TearDown() override {
        // The observer captures this, so it has to go before the fixture is destroyed.
        ombrex::SetLaunchObserver(nullptr);
        // A bitmap still selected into a DC cannot be deleted properly, so the old one goes back
        // first.
        SelectObject(hdc, old);
        DeleteObject(bmp);
        DeleteDC(hdc);
        DestroyWindow(hwnd);
        ombrex::ResetClassesRoot();
    }
    // Draw takes no markup and works on what Measure was given, so the order is fixed. Tests read
    // the link areas after both have run.
    void Layout(CMarkupRenderer& r, const char* markup, int width = 0) {
        SIZE size;
        r.nMaxWidth = width;
        r.Measure(hdc, markup, &size);
        RECT rc{0, 0, 600, 200};
        r.Draw(hdc, &rc);
    }
    // Integer halves give a point well inside the area: {10, 10, 20, 20} gives (15, 15).
    static POINT Centre(const LinkArea& a) {
        return {(a.rcArea.left + a.rcArea.right) / 2, (a.rcArea.top + a.rcArea.bottom) / 2};
    }

    HWND hwnd = nullptr;
    HDC hdc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    std::vector<std::vector<std::string>> launches;
    std::function<bool(const std::vector<std::string>&)> acceptLaunch = [](auto&) { return true; };
};

// The two areas overlap from 15 to 20. (18, 18) lies in both and gives 0, and (20, 20) still
// belongs to the first because right and bottom edges count, unlike in PtInRect. (21, 21) is left
// to the second.
TEST_F(Links, HitTestCountsEveryEdgeAndTheFirstPaintedAreaWins) {
    TestRenderer r;
    r.arrLinks.push_back({{10, 10, 20, 20}, 1, 0, "a"});
    r.arrLinks.push_back({{15, 15, 30, 30}, 1, 1, "b"});
    struct Case {
        POINT pt;
        int want;
    } cases[] = {{{10, 10}, 0}, {{20, 20}, 0},  {{18, 18}, 0}, {{21, 21}, 1},
                 {{30, 30}, 1}, {{31, 30}, -1}, {{9, 15}, -1}};
    for (const auto& c : cases) EXPECT_EQ(r.HitTestLink(c.pt), c.want) << c.pt.x << "," << c.pt.y;
    r.arrLinks.clear();
    EXPECT_EQ(r.HitTestLink({0, 0}), -1);
}

TEST_F(Links, HoverNotifiesOnlyOnChangeAndSetsTheHandCursor) {
    CMarkupRenderer r;
    r.SetNotifyWindow(hwnd, kHoverMsg, 7);
    Layout(r, "<a href=one>first word</a> gap <a href=two>second</a>");
    const auto& areas = r.GetLinkAreas();
    // At least two, not exactly two, since one link may own several areas. Front and back then
    // belong to different links, which the index checks confirm.
    ASSERT_GE(areas.size(), 2u);
    const LinkArea first = areas.front(), last = areas.back();
    ASSERT_EQ(first.nLinkIndex, 0);
    ASSERT_EQ(last.nLinkIndex, 1);

    // Clearing the cursor first means that a hand found afterwards was set by HoverAt.
    SetCursor(nullptr);
    EXPECT_TRUE(r.HoverAt(Centre(first)));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    EXPECT_TRUE(r.HoverAt({first.rcArea.right, first.rcArea.bottom}));  // same link: quiet
    EXPECT_TRUE(r.HoverAt(Centre(last)));
    EXPECT_FALSE(r.HoverAt({599, 199}));
    EXPECT_FALSE(r.HoverAt({598, 199}));  // already off: no second -2

    // Five moves leave three messages: 0 on entering the first link, 1 on the second, -2 on
    // leaving. The value for no link is -2 here, while HitTestLink answers -1 for a miss. Each
    // message carries the 7 given to SetNotifyWindow as lParam.
    std::vector<WPARAM> seen;
    for (const auto& m : g_received) {
        EXPECT_EQ(m.lp, 7);
        seen.push_back(m.wp);
    }
    EXPECT_EQ(seen, (std::vector<WPARAM>{0, 1, static_cast<WPARAM>(-2)}));
    EXPECT_EQ(r.GetHoverLink(), -2);
}

TEST_F(Links, ALinkWithoutTargetHoversButKeepsTheCursorAndDoesNothingOnClick) {
    CMarkupRenderer r;
    r.SetNotifyWindow(hwnd, kHoverMsg, 0);
    r.SetLinkMessageWindow(hwnd, kLinkMsg, 0);
    Layout(r, "<a>text</a>");
    ASSERT_FALSE(r.GetLinkAreas().empty());
    const POINT pt = Centre(r.GetLinkAreas().front());
    // The false result goes with a notification that is still sent: the return value does not tell
    // whether a link is hovered.
    EXPECT_FALSE(r.HoverAt(pt));
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].wp, 0u);
    r.ClickAt(pt);
    // Still the one hover message, although a link message window is set: a click without a target
    // posts nothing.
    EXPECT_EQ(g_received.size(), 1u);
    EXPECT_TRUE(launches.empty());
}

TEST_F(Links, MessageLinksReachOnlyATargetThatWasSet) {
    CMarkupRenderer r;
    Layout(r, "<a msg=hello>say</a>");
    const POINT pt = Centre(r.GetLinkAreas().front());
    r.ClickAt(pt);
    EXPECT_TRUE(g_received.empty());

    r.SetLinkMessageWindow(hwnd, kLinkMsg, 42);
    r.ClickAt(pt);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].msg, kLinkMsg);
    EXPECT_EQ(g_received[0].text, "hello");
    EXPECT_EQ(g_received[0].lp, 42);
    r.ClickAt({599, 199});  // outside every area
    EXPECT_EQ(g_received.size(), 1u);
}

TEST_F(Links, HrefOpensWithTheDesktopHandler) {
    CMarkupRenderer r;
    Layout(r, "<a href=\"https://example.org/a b\">go</a>");
    r.ClickAt(Centre(r.GetLinkAreas().front()));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], (std::vector<std::string>{"xdg-open", "https://example.org/a b"}));
}

// A target beginning with "-" would be an option to xdg-open or to the registered command
// (with BROWSER=env, "-Scmd" runs cmd): it is refused before anything starts.
TEST_F(Links, ATargetThatLooksLikeAnOptionOpensNothing) {
    // With xdg-open refused, the registered command would be tried next, so an empty launch list
    // shows that neither step was reached.
    acceptLaunch = [](const std::vector<std::string>& argv) { return argv[0] != "xdg-open"; };
    ombrex::SetClassesRootValue(".htm", "pagefile");
    ombrex::SetClassesRootValue("pagefile\\shell\\open\\command", "env \"%1\"");
    CMarkupRenderer r;
    for (const char* target : {"-Stouch pwned", "--help", "-"}) {
        launches.clear();
        // Results follow the ShellExecute convention: above 32 is success, 32 or less is failure.
        EXPECT_LE(r.OpenLink(target, SW_SHOW), 32) << target;
        EXPECT_TRUE(launches.empty()) << target;
    }
    Layout(r, "<a href='-Stouch pwned'>go</a>");
    r.ClickAt(Centre(r.GetLinkAreas().front()));
    EXPECT_TRUE(launches.empty());
    // The same file written as a path opens.
    EXPECT_GT(r.OpenLink("./-Stouch pwned", SW_SHOW), 31);
    // The first launch is the refused xdg-open, the second the registered command, with the space
    // in the path kept inside one argument.
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1], (std::vector<std::string>{"env", "./-Stouch pwned"}));
}

// The rows fix how a command becomes arguments: quotes around the program or %1 are removed,
// anything after %1 is dropped (-nohome, -x), and a command without %1 gets the target appended.
// The spaces and quotes inside the target do not split it.
TEST_F(Links, FallbackRunsTheRegisteredCommandWithTheTargetAsOneArgument) {
    acceptLaunch = [](const std::vector<std::string>& argv) { return argv[0] != "xdg-open"; };
    ombrex::SetClassesRootValue(".htm", "pagefile");
    const std::string target = "http://example.org/x?a=1 \"quoted\" --flag";
    struct Case {
        const char* command;
        std::vector<std::string> argv;
    } cases[] = {
        {"C:\\tools\\browse.exe \"%1\" -nohome", {"C:\\tools\\browse.exe", target}},
        {"\"/opt/web browser/run\" \"%1\"", {"/opt/web browser/run", target}},
        {"browse %1 -x", {"browse", target}},
        {"browse -new", {"browse", "-new", target}},
    };
    CMarkupRenderer r;
    for (const auto& c : cases) {
        launches.clear();
        ombrex::SetClassesRootValue("pagefile\\shell\\open\\command", c.command);
        EXPECT_GT(r.OpenLink(target.c_str(), SW_SHOW), 31) << c.command;
        ASSERT_EQ(launches.size(), 2u) << c.command;
        EXPECT_EQ(launches[1], c.argv) << c.command;
    }

    // Nothing registered: the handler's failure is the answer and nothing else starts.
    ombrex::ResetClassesRoot();
    launches.clear();
    // acceptLaunch still refuses xdg-open, so the single launch recorded is that attempt.
    EXPECT_LE(r.OpenLink("x", SW_SHOW), 32);
    EXPECT_EQ(launches.size(), 1u);
}

TEST_F(Links, AWrappedLinkHoveredOnItsSecondLineRestylesBothLines) {
    CMarkupRenderer r;
    const char* markup = "<a href=x>alpha beta gamma delta epsilon zeta eta theta</a>";
    SIZE size;
    r.nMaxWidth = 120;
    r.Measure(hdc, markup, &size);
    RECT rc{0, 0, size.cx, size.cy};  // the owner draws into the measured block
    auto draw = [&] {
        RECT all{0, 0, 600, 200};
        // Wiping the surface before each drawing keeps old pixels out of the snapshots, so a
        // difference comes from the new drawing.
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        r.Draw(hdc, &rc);
    };
    draw();
    // A copy, because the snapshots before and after the hover must cover the same rectangles even
    // if a repaint records the areas anew.
    std::vector<LinkArea> areas = r.GetLinkAreas();
    ASSERT_GE(areas.size(), 2u);
    ASSERT_GT(areas.back().rcArea.top, areas.front().rcArea.top);  // it did wrap

    auto snapshot = [&](const RECT& a) {
        std::vector<COLORREF> px;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x) px.push_back(GetPixel(hdc, x, y));
        return px;
    };
    // Both lines are captured at rest, before HoverAt changes the state that the next draw uses.
    const auto restFirst = snapshot(areas.front().rcArea), restLast = snapshot(areas.back().rcArea);
    r.HoverAt(Centre(areas.back()));
    draw();  // the owner's repaint after the notification
    EXPECT_EQ(r.GetHoverLink(), 0);
    EXPECT_NE(snapshot(areas.front().rcArea), restFirst);  // "a:hover" underlines both lines
    EXPECT_NE(snapshot(areas.back().rcArea), restLast);
}

TEST_F(Links, TheLinkCursorCanBeReplacedAndRestored) {
    CMarkupRenderer r;
    Layout(r, "<a href=x>go</a>");
    const POINT pt = Centre(r.GetLinkAreas().front());
    HCURSOR ibeam = LoadCursor(nullptr, IDC_IBEAM);
    r.SetLinkCursor(ibeam);
    EXPECT_TRUE(r.HoverAt(pt));
    EXPECT_EQ(GetCursor(), ibeam);
    r.SetLinkCursor(nullptr);  // back to the hand
    // Leaving the link first makes the next HoverAt a fresh entry, which has to bring the hand
    // back.
    r.HoverAt({599, 199});
    EXPECT_TRUE(r.HoverAt(pt));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
}

}  // namespace
