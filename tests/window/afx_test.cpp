// SPDX-License-Identifier: MIT
// The framework level: message maps searched from the most derived class, subclassing with
// PreSubclassWindow, Default, reflection, OnNcDestroy and objects that delete themselves.
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

#include "tests/window/fixture.h"

using namespace wintest;

namespace {

// The tests create small CWnd subclasses on the headless backend, send them messages or simulated
// input, and check which handler ran, in what order and with what result. The paint, timer and
// ping handlers append to the one list returned here, while the other classes count in members of
// their own or in a static counter. The fixture empties the list before a test starts, so an
// expected sequence covers that test alone. Simulated clicks and clock ticks take effect through
// the message queue, so a test calls Pump() before it looks at their results.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class CBase : public CWnd {
public:
    // Set on both ways of attaching: a window made by CreateEx and an existing control taken over
    // by SubclassDlgItem.
    bool presubclassed = false;

protected:
    void PreSubclassWindow() override { presubclassed = true; }
    void OnPaint() {
        Calls().push_back("base paint");
        // Hands the same WM_PAINT to the procedure underneath, so a subclassed edit still draws
        // itself. It also validates the window; without that WM_PAINT would keep coming and the
        // list would hold more than one "base paint".
        Default();
    }
    void OnTimer(UINT_PTR id) { Calls().push_back("base timer " + std::to_string(id)); }
    // Returns wParam plus one, so the sender can check that both the argument and the result pass
    // through the map: 41 comes back as 42.
    LRESULT OnPing(WPARAM wp, LPARAM) {
        Calls().push_back("base ping");
        return static_cast<LRESULT>(wp) + 1;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBase, CWnd)
ON_WM_PAINT()
ON_WM_TIMER()
ON_MESSAGE(WM_USER + 1, OnPing)
END_MESSAGE_MAP()

class CDerived : public CBase {
protected:
    // CDerived's own map entry is found first, so the base handler runs only through the explicit
    // call below. One tick of timer 3 therefore logs "derived timer 3" and then "base timer 3".
    void OnTimer(UINT_PTR id) {
        Calls().push_back("derived timer " + std::to_string(id));
        CBase::OnTimer(id);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerived, CBase)
ON_WM_TIMER()
END_MESSAGE_MAP()

// Deletes itself when its window is gone, as popups do.
class CSelfDeleting : public CWnd {
public:
    // Constructed minus destroyed objects. The test reads this because it may not touch the object
    // itself once the window is gone.
    static int alive;
    CSelfDeleting() { ++alive; }
    ~CSelfDeleting() override { --alive; }

protected:
    // The framework's last call on the object for its window, so nothing uses the object
    // afterwards. Instances must come from new; one on the stack would be deleted twice.
    void PostNcDestroy() override { delete this; }
    // The object may already be deleted when DestroyWindow returns, so no member may be used after
    // this call.
    void OnLButtonUp(UINT, CPoint) { DestroyWindow(); }
    DECLARE_MESSAGE_MAP()
};
int CSelfDeleting::alive = 0;
BEGIN_MESSAGE_MAP(CSelfDeleting, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// A button that takes its own click; with `pass` the parent hears of it too.
class CReflectingButton : public CButton {
public:
    bool pass = false;
    int clicks = 0;

protected:
    // The result decides the routing: TRUE ends it at the button, FALSE lets the parent's own
    // BN_CLICKED entry run as well.
    BOOL OnClicked() {
        ++clicks;
        return !pass;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CParent : public CWnd {
public:
    int parentClicks = 0;

protected:
    void OnButton() { ++parentClicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParent, CWnd)
ON_BN_CLICKED(77, OnButton)
END_MESSAGE_MAP()

// Sends a WM_NOTIFY to its parent when clicked; takes code 2 itself by reflection.
class CNotifier : public CWnd {
public:
    int reflected = 0;

protected:
    void OnLButtonDown(UINT, CPoint) {
        for (UINT code : {1u, 2u}) {
            // A structure on the stack is enough, because SendMessage returns only after the
            // parent has dealt with it.
            NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code};
            GetParent()->SendMessage(WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
        }
    }
    // Runs ahead of the parent's entry for code 2. The result 5 differs from the parent's 7, so
    // the value returned by SendMessage tells who answered.
    void OnTwo(NMHDR*, LRESULT* result) {
        ++reflected;
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotifier, CWnd)
ON_WM_LBUTTONDOWN()
ON_NOTIFY_REFLECT(2, OnTwo)
END_MESSAGE_MAP()

class CNotified : public CWnd {
public:
    std::vector<UINT> codes;

protected:
    void OnOne(NMHDR* nm, LRESULT* result) {
        codes.push_back(nm->code);
        *result = 7;
    }
    // The parent has an entry for code 2 as well, so a missing 2 in codes means that reflection
    // took it, not that nobody was listening.
    void OnTwo(NMHDR* nm, LRESULT*) { codes.push_back(nm->code); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNotified, CWnd)
ON_NOTIFY(1, 33, OnOne)
ON_NOTIFY(2, 33, OnTwo)
END_MESSAGE_MAP()

class Afx : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The list is static and keeps what earlier tests in the same process wrote.
        Calls().clear();
    }
};

TEST_F(Afx, MessageMapsAreSearchedFromTheMostDerivedClass) {
    CDerived w;
    ASSERT_TRUE(w.CreateEx(0, AfxRegisterWndClass(0), "d", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                           nullptr, nullptr));
    EXPECT_TRUE(w.presubclassed);
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    w.SetTimer(3, 10);
    // The clock is simulated: moving it by exactly the timer's 10 ms makes one tick due, without
    // real waiting.
    hb->AdvanceClock(10);
    Pump();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"base paint", "derived timer 3", "base timer 3"}));
    EXPECT_EQ(w.SendMessage(WM_USER + 1, 41), 42);  // found in the base's map
    w.DestroyWindow();
    EXPECT_EQ(w.m_hWnd, nullptr);
}

TEST_F(Afx, SubclassingAnExistingControlKeepsItsBehaviour) {
    HWND top = MakeTop(0, 0, 200, 100);
    HWND edit = CreateWindowEx(0, "EDIT", "abc", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, top,
                               reinterpret_cast<HMENU>(5), nullptr, nullptr);
    {
        // The inner scope ends the C++ object while the edit still exists. The checks after it
        // need the window to survive and to be back on its own procedure.
        CBase w;
        ASSERT_TRUE(w.SubclassDlgItem(5, CWnd::FromHandle(top)));
        EXPECT_TRUE(w.presubclassed);
        Pump();
        EXPECT_EQ(Calls(), std::vector<std::string>{"base paint"});
        EXPECT_EQ(w.GetWindowText(), "abc");  // the edit's own procedure still answers
        w.SetWindowText("xyz");
        EXPECT_EQ(w.GetWindowTextLength(), 3);
        EXPECT_FALSE(w.SubclassWindow(edit));  // one permanent object per window
    }
    // The object is gone; the window goes on as a plain edit.
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    char buf[8];
    GetWindowText(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "xyz");
    InvalidateRect(edit, nullptr, TRUE);
    Pump();
    // The edit has painted again, but no longer through CBase, so the list still holds just the
    // entry from the time it was subclassed.
    EXPECT_EQ(Calls(), std::vector<std::string>{"base paint"});
}

TEST_F(Afx, TemporaryObjectsForForeignWindowsAndNoneForBadHandles) {
    HWND top = MakeTop(0, 0, 200, 100);
    CWnd* t = CWnd::FromHandle(top);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_hWnd, top);
    // Asking again gives the same temporary object, yet the permanent lookup below does not find
    // it.
    EXPECT_EQ(CWnd::FromHandle(top), t);
    EXPECT_EQ(CWnd::FromHandlePermanent(top), nullptr);
    // A stock pen is a valid handle of the wrong kind, so the lookup has to check that the handle
    // is a window, not merely that it exists.
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(GetStockObject(BLACK_PEN))), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(Afx, AnObjectMayDeleteItselfWhenItsWindowGoes) {
    auto* w = new CSelfDeleting;
    ASSERT_TRUE(w->CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "", WS_POPUP | WS_VISIBLE, 10, 10,
                            50, 50, nullptr, nullptr));
    // Copied now, because w is a dangling pointer after the click.
    HWND h = w->m_hWnd;
    EXPECT_EQ(CSelfDeleting::alive, 1);
    hb->Click(POINT{20, 20});
    Pump();
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CSelfDeleting::alive, 0);
}

TEST_F(Afx, ReflectedNotificationsReachTheControlFirst) {
    CParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr));
    CReflectingButton button;
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 30), &parent, 77));
    // With pass still false the button keeps the click to itself, so the parent's count stays at
    // 0.
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_EQ(parent.parentClicks, 0);
    button.pass = true;
    hb->Click(POINT{20, 20});
    Pump();
    EXPECT_EQ(button.clicks, 2);
    EXPECT_EQ(parent.parentClicks, 1);
}

TEST_F(Afx, NotificationsRouteByCodeAndIdWithReflectionFirst) {
    CNotified parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                100, nullptr, nullptr));
    CNotifier child;
    ASSERT_TRUE(
        child.Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(10, 10, 50, 50), &parent, 33));
    hb->Click(POINT{20, 20});
    Pump();
    EXPECT_EQ(parent.codes, std::vector<UINT>{1});  // code 2 went back to the child
    EXPECT_EQ(child.reflected, 1);
    // Sent straight to the parent, so that the return values can be seen: 7 from the parent's
    // handler for code 1, 5 from the child's reflected handler for code 2.
    NMHDR nm{child.m_hWnd, 33, 1};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 33, reinterpret_cast<LPARAM>(&nm)), 7);
    nm.code = 2;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 33, reinterpret_cast<LPARAM>(&nm)), 5);
    nm.idFrom = 34;
    nm.code = 1;
    // Without a sender there is no control to reflect to, so only the parent's map is left to
    // search.
    nm.hwndFrom = nullptr;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 34, reinterpret_cast<LPARAM>(&nm)),
              0);  // no entry for id 34
}

TEST_F(Afx, ModifyStyleWithFrameChangeResizesTheClient) {
    CParent parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                    nullptr);
    CStatic label;
    ASSERT_TRUE(label.Create("text", WS_VISIBLE | SS_LEFT, CRect(10, 10, 110, 40), &parent));
    CRect rc;
    label.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 100);
    // SWP_FRAMECHANGED has the frame measured again; changing the style bit alone would leave the
    // client area at its old size.
    EXPECT_TRUE(label.ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED));
    EXPECT_TRUE(label.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED));
    label.GetClientRect(&rc);
    // The border takes one pixel on either side and the client edge two: 100 - 2 - 4 = 94.
    EXPECT_EQ(rc.Width(), 100 - 2 - 4);
    EXPECT_FALSE(label.ModifyStyle(0, WS_BORDER));  // nothing to change
}

TEST_F(Afx, WinAppRunsItsInitInstanceAndEndsWithTheMainWindow) {
    struct App : CWinApp {
        CParent main;
        BOOL InitInstance() override {
            main.CreateEx(0, AfxRegisterWndClass(0), "main",
                          WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, nullptr,
                          nullptr);
            m_pMainWnd = &main;
            return TRUE;
        }
    } app;
    EXPECT_TRUE(app.Enable3dControls());
    AfxEnableControlContainer();
    ASSERT_EQ(AfxGetApp(), &app);
    // AfxWinMain returns only when its message loop ends, so Alt+F4 has to come from inside the
    // loop. The script removes itself first, so the key is pressed once.
    hb->SetIdleScript([&] {
        hb->SetIdleScript(nullptr);
        hb->PressKey(VK_F4, ombrex::headless::HeadlessBackend::kAlt);
        return true;
    });
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_FALSE(IsWindow(app.main.m_hWnd));
}

}  // namespace
