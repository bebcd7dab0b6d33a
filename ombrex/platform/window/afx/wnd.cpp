// SPDX-License-Identifier: MIT
// CWnd: attaching to windows, routing through message maps, reflection, default handling.
#include <ombrex/platform/window/afx/wnd.h>

#include <cstdio>
#include <set>

#include <ombrex/platform/window/afx/dialog.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

namespace {

// The message being processed, for Default(); saved and restored around nested calls.
struct CurrentMsg {
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wp = 0;
    LPARAM lp = 0;
};
CurrentMsg g_current;

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT msg, UINT code, UINT id,
                                  bool useCodeAndId) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            if (e->nMessage != msg) continue;
            if (useCodeAndId && (e->nCode != code || id < e->nID || id > e->nLastID)) continue;
            return e;
        }
    }
    return nullptr;
}

}  // namespace

}  // namespace ombrex::win32

namespace ombrex::win {

void AttachPendingCwnd(WindowObject* w) {
    CWnd* p = Mgr().pendingCwnd;
    Mgr().pendingCwnd = nullptr;
    if (p) p->AttachCreatedWindow(w->hwnd);
}

void DetachCwndAtDestroy(WindowObject* w) {
    if (w->cwnd) w->cwnd->WindowGone(w->hwnd);
    w->cwnd = nullptr;
}

bool AfxPreTranslate(MSG* msg) {
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* p = CWnd::FromHandlePermanent(h)) {
            if (p->PreTranslateMessage(msg)) return true;
        }
        WindowObject* w = W(h);
        if (!w || !(w->style & WS_CHILD)) break;
    }
    return false;
}

}  // namespace ombrex::win

namespace ombrex::win32 {

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    CWnd* p = CWnd::FromHandlePermanent(hwnd);
    if (!p) return ::DefWindowProc(hwnd, msg, wp, lp);
    CurrentMsg saved = g_current;
    g_current = CurrentMsg{hwnd, msg, wp, lp};
    LRESULT r = p->WindowProc(msg, wp, lp);  // p may be gone now
    g_current = saved;
    return r;
}

CWnd::CWnd() {
    // The core reaches the framework only through these; any CWnd puts them in place first.
    FrameworkHooks& hooks = Framework();
    if (hooks.attachPending) return;
    hooks.preTranslate = AfxPreTranslate;
    hooks.attachPending = AttachPendingCwnd;
    hooks.detach = DetachCwndAtDestroy;
    hooks.deleteTemporary = [](CWnd* w) { delete w; };
}

CWnd::~CWnd() {
    if (m_hWnd && !m_temporary) {
        // The window outlives this object: give it back its own procedure.
        if (WindowObject* w = W(m_hWnd); w && w->cwnd == this) {
            if (w->proc == AfxWndProc && m_pfnSuper) w->proc = m_pfnSuper;
            w->cwnd = nullptr;
        }
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w ? w->cwnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return nullptr;
    if (w->cwnd) return w->cwnd;
    if (!w->tempCwnd) {
        w->tempCwnd.reset(new CWnd);
        w->tempCwnd->m_hWnd = hwnd;
        w->tempCwnd->m_temporary = true;
    }
    return w->tempCwnd.get();
}

void CWnd::AttachCreatedWindow(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return;
    m_hWnd = hwnd;
    w->cwnd = this;
    m_pfnSuper = w->proc;
    w->proc = AfxWndProc;
    PreSubclassWindow();
}

void CWnd::WindowGone(HWND hwnd) {
    if (m_hWnd == hwnd) m_hWnd = nullptr;
}

BOOL CWnd::Attach(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w || w->cwnd || m_hWnd) return FALSE;
    m_hWnd = hwnd;
    w->cwnd = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (WindowObject* w = W(h); w && w->cwnd == this) w->cwnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    WindowObject* w = W(hwnd);
    if (!w || w->cwnd != this) return FALSE;
    if (w->proc != AfxWndProc) {
        m_pfnSuper = w->proc;
        w->proc = AfxWndProc;
    }
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    HWND c = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return c ? SubclassWindow(c) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    WindowObject* w = W(m_hWnd);
    if (w && w->proc == AfxWndProc && m_pfnSuper) w->proc = m_pfnSuper;
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU idOrMenu, LPVOID param) {
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = windowName;
    cs.style = static_cast<LONG>(style);
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = parent;
    cs.hMenu = idOrMenu;
    cs.lpCreateParams = param;
    if (!PreCreateWindow(cs)) return FALSE;
    Mgr().pendingCwnd = this;
    HWND h = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style),
                              cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, nullptr,
                              cs.lpCreateParams);
    Mgr().pendingCwnd = nullptr;
    return h != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rc,
                    CWnd* parent, UINT id, LPVOID param) {
    return CreateEx(exStyle, className, windowName, style, rc.left, rc.top, rc.right - rc.left,
                    rc.bottom - rc.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rc, CWnd* parent,
                  UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rc, parent, id);
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::OnNcDestroy() {
    HWND h = m_hWnd;
    Default();
    if (WindowObject* w = W(h); w && w->cwnd == this) {
        if (w->proc == AfxWndProc && m_pfnSuper) w->proc = m_pfnSuper;
        w->cwnd = nullptr;
    }
    m_hWnd = nullptr;
    PostNcDestroy();  // may delete this
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::Default() {
    return DefWindowProc(g_current.msg, g_current.wp, g_current.lp);
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, msg, wp, lp);
    return ::DefWindowProc(m_hWnd, msg, wp, lp);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT r = 0;
    if (!OnWndMsg(msg, wp, lp, &r)) r = DefWindowProc(msg, wp, lp);
    return r;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
    CWnd* c = FromHandlePermanent(child);
    if (!c) return FALSE;
    return c->OnChildNotify(g_current.msg, g_current.wp, g_current.lp, result);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    *result = 0;
    if (msg == WM_COMMAND) {
        if (OnCommand(wp, lp)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (msg == WM_NOTIFY) {
        return OnNotify(wp, lp, result);
    }
    if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM) {
        // Owner-drawn controls draw themselves when they can.
        HWND item = nullptr;
        if (msg == WM_DRAWITEM && lp) item = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
        if (msg == WM_MEASUREITEM && lp)
            item = ::GetDlgItem(m_hWnd,
                                static_cast<int>(reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID));
        if (item && ReflectLastMsg(item, result)) return TRUE;
    }
    if (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) {
        if (ReflectLastMsg(NumberToHandle<HWND>(static_cast<std::uint32_t>(lp)), result))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), msg, 0, 0, false);
    if (!e) return FALSE;
    BOOL handled = TRUE;
    *result = e->pfn(this, wp, lp, &handled);
    return handled;
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
    UINT id = LOWORD(wp), code = HIWORD(wp);
    HWND control = NumberToHandle<HWND>(static_cast<std::uint32_t>(lp));
    if (control && W(control) && control != m_hWnd) {
        LRESULT r = 0;
        if (ReflectLastMsg(control, &r)) return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, code, id, true);
    if (!e) return FALSE;
    BOOL handled = TRUE;
    e->pfn(this, wp, lp, &handled);
    return handled;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lp, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHDR*>(lp);
    if (!nm) return FALSE;
    if (nm->hwndFrom && ReflectLastMsg(nm->hwndFrom, result)) return TRUE;
    const AFX_MSGMAP_ENTRY* e =
        FindEntry(GetMessageMap(), WM_NOTIFY, nm->code, static_cast<UINT>(nm->idFrom), true);
    if (!e) return FALSE;
    BOOL handled = TRUE;
    *result = e->pfn(this, nm->idFrom, lp, &handled);
    return handled;
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    return ReflectChildNotify(msg, wp, lp, result);
}

BOOL CWnd::ReflectChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    UINT code = 0;
    if (msg == WM_COMMAND) code = HIWORD(wp);
    if (msg == WM_NOTIFY && lp) code = reinterpret_cast<NMHDR*>(lp)->code;
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_REFLECT_BASE + msg, code, 0,
                                          msg == WM_COMMAND || msg == WM_NOTIFY);
    if (!e) return FALSE;
    BOOL handled = TRUE;
    LRESULT r = e->pfn(this, wp, lp, &handled);
    if (result) *result = r;
    return handled;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    using ThisClass = CWnd;
    static const AFX_MSGMAP_ENTRY entries[] = {ON_WM_NCDESTROY(){0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}
const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    if (!::IsWindow(m_hWnd)) return FALSE;
    DWORD old = GetStyle(), now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(now));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags) {
    if (!::IsWindow(m_hWnd)) return FALSE;
    DWORD old = GetExStyle(), now = (old & ~remove) | add;
    if (now == old) return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(now));
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
    return TRUE;
}

void CWnd::ClientToScreen(RECT* rc) const {
    POINT a{rc->left, rc->top}, b{rc->right, rc->bottom};
    ::ClientToScreen(m_hWnd, &a);
    ::ClientToScreen(m_hWnd, &b);
    *rc = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ScreenToClient(RECT* rc) const {
    POINT a{rc->left, rc->top}, b{rc->right, rc->bottom};
    ::ScreenToClient(m_hWnd, &a);
    ::ScreenToClient(m_hWnd, &b);
    *rc = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    RECT me, area;
    ::GetWindowRect(m_hWnd, &me);
    HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (GetStyle() & WS_CHILD) over = ::GetParent(m_hWnd);
    if (over) {
        ::GetWindowRect(over, &area);
    } else {
        area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    POINT p{area.left + (area.right - area.left - (me.right - me.left)) / 2,
            area.top + (area.bottom - area.top - (me.bottom - me.top)) / 2};
    if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &p);
    ::SetWindowPos(m_hWnd, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::GetWindowText(std::string& out) const {
    int n = ::GetWindowTextLength(m_hWnd);
    out.assign(static_cast<std::size_t>(n) + 1, '\0');
    int got = ::GetWindowText(m_hWnd, out.data(), n + 1);
    out.resize(static_cast<std::size_t>(std::max(0, got)));
}

std::string CWnd::GetWindowText() const {
    std::string s;
    GetWindowText(s);
    return s;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchange::Failure&) {
        return FALSE;
    }
    return TRUE;
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::set<std::string> names;
    char buf[96];
    std::snprintf(buf, sizeof buf, "Afx:%x:%x:%x:%x", classStyle, HandleToNumber(cursor),
                  HandleToNumber(background), HandleToNumber(icon));
    auto it = names.insert(buf).first;
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, it->c_str(), &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->c_str();
        RegisterClass(&wc);
    }
    return it->c_str();
}

}  // namespace ombrex::win32
