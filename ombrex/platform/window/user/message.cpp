// SPDX-License-Identifier: MIT
// Sending, posting and retrieving messages: the queue of the one user-interface thread.
#include <algorithm>

#include <ombrex/platform/base/window_calls.h>
#include <ombrex/platform/window/internal/dialog.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

namespace {

// Deep enough for any real nesting of sent messages, shallow enough to stay off the end of the
// stack when handlers send to each other without end.
constexpr int kMaxSendDepth = 1000;
// Upper bound of messages one PumpMessagesUntilIdle call dispatches (a handler that posts to
// itself forever would otherwise never let the pump return).
constexpr int kMaxPumpMessages = 200000;

std::uint64_t g_epoch = 1;

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

enum class Fetch { Message, Quit, Nothing, Starved };

// Frame period for windows that repaint themselves continuously.
constexpr std::uint64_t kRepaintPeriodMs = 16;

// The earliest moment something is due without new input: a timer, a scroll bar's repeat, or
// the next frame of a window that invalidated itself while painting.
std::optional<std::uint64_t> NextDeadline() {
    std::optional<std::uint64_t> due = NextTimerDue();
    auto take = [&](std::optional<std::uint64_t> t) {
        if (t && (!due || *t < *due)) due = t;
    };
    take(ScrollRepeatDue());
    take(HoverDue());
    if (HasDeferredPaint()) take(Backend().NowMs() + kRepaintPeriodMs);
    return due;
}

Fetch FetchMessage(MSG* out, HWND filter, UINT first, UINT last, bool remove, bool wait) {
    Manager& m = Mgr();
    for (;;) {
        for (auto it = m.posted.begin(); it != m.posted.end(); ++it) {
            if (!Matches(*it, filter, first, last)) continue;
            *out = *it;
            if (remove) m.posted.erase(it);
            m.msgPos = static_cast<DWORD>(MAKELONG(out->pt.x, out->pt.y));
            m.msgTime = static_cast<LONG>(out->time);
            return Fetch::Message;
        }
        if (m.quitPosted) {
            *out =
                MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m.quitCode), 0, GetTickCount(), m.cursor};
            if (remove) m.quitPosted = false;
            return Fetch::Quit;
        }
        if (AccessibleActive()) AccessiblePump();
        backend::Event ev;
        if (Backend().PollEvent(ev)) {
            ProcessEvent(ev);
            continue;
        }
        if (HWND p = NextPaintWindow();
            p && (!filter || p == filter || IsChild(filter, p)) &&
            ((first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last))) {
            *out = MSG{p, WM_PAINT, 0, 0, GetTickCount(), m.cursor};
            return Fetch::Message;
        }
        if (TakeDueTimer(out, filter)) {
            m.msgPos = static_cast<DWORD>(MAKELONG(out->pt.x, out->pt.y));
            m.msgTime = static_cast<LONG>(out->time);
            return Fetch::Message;
        }
        ScrollTrackTimer();
        HoverTimer();
        if (!m.posted.empty()) continue;
        PresentAll();
        if (!wait) return Fetch::Nothing;
        ++g_epoch;
        if (!Backend().Wait(NextDeadline())) {
            m.starved = true;
            return Fetch::Starved;
        }
    }
}

}  // namespace

std::uint64_t PaintEpoch() {
    return g_epoch;
}

LRESULT Call(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w || !w->proc) return 0;
    Manager& m = Mgr();
    if (m.sendDepth >= kMaxSendDepth) return 0;
    ++m.sendDepth;
    LRESULT r = w->proc(hwnd, msg, wp, lp);
    --m.sendDepth;
    return r;
}

void Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Manager& m = Mgr();
    m.posted.push_back(MSG{hwnd, msg, wp, lp, GetTickCount(), m.cursor});
}

void NotifyParent(HWND control, UINT code) {
    WindowObject* w = W(control);
    if (!w || !w->parent) return;
    Call(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code),
         static_cast<LPARAM>(HandleToNumber(control)));
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return Call(hwnd, msg, wp, lp);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (!proc || !W(hwnd)) return 0;
    return proc(hwnd, msg, wp, lp);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (hwnd && !W(hwnd)) return FALSE;
    Post(hwnd, msg, wp, lp);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Manager& m = Mgr();
    m.quitPosted = true;
    m.quitCode = exitCode;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    if (!msg) return -1;
    switch (FetchMessage(msg, hwnd, first, last, true, true)) {
        case Fetch::Message:
            return TRUE;
        case Fetch::Quit:
            return FALSE;
        default:
            // Input has run out for good (a headless screen with nothing scripted): the loop
            // ends as if asked to quit, instead of blocking forever.
            *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(-1), 0, GetTickCount(), Mgr().cursor};
            return FALSE;
    }
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    if (!msg) return FALSE;
    Fetch f = FetchMessage(msg, hwnd, first, last, (remove & PM_REMOVE) != 0, false);
    return f == Fetch::Message || f == Fetch::Quit ? TRUE : FALSE;
}

BOOL WaitMessage() {
    Manager& m = Mgr();
    if (!m.posted.empty() || m.quitPosted) return TRUE;
    PresentAll();
    return Backend().Wait(NextDeadline()) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    unsigned vk = static_cast<unsigned>(msg->wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    char c = 0;
    if (vk == VK_RETURN) {
        c = '\r';
    } else if (vk == VK_BACK) {
        c = 8;
    } else if (vk == VK_TAB) {
        c = '\t';
    } else if (vk == VK_ESCAPE) {
        c = 27;
    } else if (ctrl && vk >= 'A' && vk <= 'Z') {
        c = static_cast<char>(vk - 'A' + 1);
    } else if (!ctrl) {
        c = backend::KeyToChar(vk, shift);
    }
    if (!c) return FALSE;
    Manager& m = Mgr();
    UINT out = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    m.posted.push_front(
        MSG{msg->hwnd, out, static_cast<unsigned char>(c), msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        // Only procedures registered with SetTimer are called.
        for (const Timer& t : Mgr().timers) {
            if (t.proc == proc && t.hwnd == msg->hwnd && t.id == msg->wParam) {
                proc(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(msg->time));
                return 0;
            }
        }
        return 0;
    }
    if (!msg->hwnd || !W(msg->hwnd)) return 0;
    if (msg->message == WM_PAINT) {
        BeforePaintDispatch(W(msg->hwnd));
        LRESULT r = Call(msg->hwnd, WM_PAINT, 0, 0);
        AfterPaintDispatch(msg->hwnd);
        return r;
    }
    return Call(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
    return Mgr().msgPos;
}
LONG GetMessageTime() {
    return Mgr().msgTime;
}
DWORD GetTickCount() {
    return static_cast<DWORD>(Backend().NowMs());
}
BOOL InSendMessage() {
    return FALSE;
}

}  // namespace ombrex::win32

namespace ombrex {

int PumpMessagesUntilIdle() {
    ++g_epoch;
    int n = 0;
    MSG msg;
    while (n < kMaxPumpMessages) {
        Fetch f = FetchMessage(&msg, nullptr, 0, 0, true, false);
        if (f == Fetch::Quit) {
            // The quit belongs to the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (f != Fetch::Message) break;
        ++n;
        if (FrameworkPreTranslate(&msg)) continue;
        // Plain dialogs get their keyboard interface as in a program's own loop.
        if (msg.hwnd && msg.message != WM_PAINT) {
            WindowObject* top = TopLevelOf(W(msg.hwnd));
            if (top && top->dialog && IsDialogMessage(top->hwnd, &msg)) continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    PresentAll();
    return n;
}

void SetClipboardText(const std::string& text) {
    Backend().SetClipboardText(Cp1252ToUtf8(text));
}
std::string GetClipboardText() {
    return Cp1252FromUtf8(Backend().GetClipboardText());
}
void SetClipboardTextUtf8(const std::string& text) {
    Backend().SetClipboardText(SanitiseUtf8(text));
}
std::string GetClipboardTextUtf8() {
    return SanitiseUtf8(Backend().GetClipboardText());
}

}  // namespace ombrex

namespace ombrex::win32 {

namespace {

// Layers below this one (the renderer's link notifications and link cursor) reach windows
// through the seam; it is filled here, where SendMessage lives, so every program that uses
// windows has it before main runs.
const bool kWindowCallsInstalled = [] {
    ombrex::base::InstallWindowCalls({&SendMessage, &LoadCursor, &SetCursor, &DestroyCursor});
    return true;
}();

}  // namespace

}  // namespace ombrex::win32
