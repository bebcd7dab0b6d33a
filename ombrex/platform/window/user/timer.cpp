// SPDX-License-Identifier: MIT
// Timers: WM_TIMER from the queue when a timer is due on the backend's clock.
#include <algorithm>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

bool TakeDueTimer(MSG* msg, HWND filter) {
    Manager& m = Mgr();
    const std::uint64_t now = Backend().NowMs();
    Timer* best = nullptr;
    for (Timer& t : m.timers) {
        if (t.due > now) continue;
        if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
        if (!best || t.due < best->due) best = &t;
    }
    if (!best) return false;
    // A late timer fires once and starts its next period from now, as on the platform.
    best->due = now + best->elapse;
    *msg = MSG{best->hwnd,
               WM_TIMER,
               best->id,
               reinterpret_cast<LPARAM>(best->proc),
               static_cast<DWORD>(now),
               m.cursor};
    return true;
}

std::optional<std::uint64_t> NextTimerDue() {
    std::optional<std::uint64_t> due;
    for (const Timer& t : Mgr().timers) {
        if (!due || t.due < *due) due = t.due;
    }
    return due;
}

void KillWindowTimers(HWND hwnd) {
    std::erase_if(Mgr().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    Manager& m = Mgr();
    if (hwnd && !W(hwnd)) return 0;
    // Shorter periods would let a timer flood the queue.
    elapseMs = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, 0x7FFFFFFF);
    if (!hwnd) {
        static UINT_PTR next = 0x7F00;
        id = ++next;
    }
    const std::uint64_t due = Backend().NowMs() + elapseMs;
    for (Timer& t : m.timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapseMs;
            t.due = due;
            t.proc = proc;
            return hwnd ? (id ? id : 1) : id;
        }
    }
    m.timers.push_back(Timer{hwnd, id, elapseMs, due, proc});
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    Manager& m = Mgr();
    auto n = std::erase_if(m.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // A WM_TIMER already in the queue for it is dropped too.
    std::erase_if(m.posted, [&](const MSG& msg) {
        return msg.message == WM_TIMER && msg.hwnd == hwnd && msg.wParam == id;
    });
    return n ? TRUE : FALSE;
}

}  // namespace ombrex::win32
