// SPDX-License-Identifier: MIT
// Window classes: registration, lookup by name, and the manager that owns them.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

Manager& Mgr() {
    static Manager* m = [] {
        auto* mgr = new Manager;  // lives for the program, like the thread's window state
        return mgr;
    }();
    static bool initialised = false;
    if (!initialised) {
        initialised = true;
        RegisterSystemClasses();
        auto desk = std::make_unique<WindowObject>();
        WindowObject* raw = desk.get();
        raw->style = WS_VISIBLE | WS_POPUP;
        HWND h = base::Make<HWND>(std::move(desk));
        raw->hwnd = h;
        m->desktop = h;
    }
    return *m;
}

FrameworkHooks& Framework() {
    static FrameworkHooks hooks;
    return hooks;
}

bool FrameworkPreTranslate(MSG* msg) {
    return Framework().preTranslate && Framework().preTranslate(msg);
}

backend::Backend& Backend() {
    backend::Backend& b = backend::Current();
    // Test drivers and tools run the queue through the backend they drive.
    if (!b.HasIdlePump()) b.SetIdlePump([] { ombrex::PumpMessagesUntilIdle(); });
    return b;
}

std::shared_ptr<WindowClass> FindClass(const char* name) {
    if (!name) return nullptr;
    Manager& m = Mgr();
    if (IS_INTRESOURCE(name)) {
        ATOM a = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (auto& c : m.classes) {
            if (c->atom == a) return c;
        }
        return nullptr;
    }
    for (auto& c : m.classes) {
        if (strcasecmp(c->name.c_str(), name) == 0) return c;
    }
    return nullptr;
}

ATOM AddClass(const WNDCLASS& wc, bool system) {
    Manager& m = Mgr();
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) return 0;
    if (FindClass(wc.lpszClassName)) return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    c->cbWndExtra = std::clamp(wc.cbWndExtra, 0, 1024);
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    c->system = system;
    c->atom = m.nextAtom++;
    m.classes.push_back(c);
    return c->atom;
}

void RegisterSystemClasses() {
    RegisterControlClasses();
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DialogClassProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = NumberToHandle<HBRUSH>(static_cast<std::uint32_t>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "#32770";
    AddClass(wc, true);
}

HBRUSH BrushOf(HBRUSH b) {
    std::uint32_t n = HandleToNumber(b);
    if (n > 0 && n <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(n - 1));
    return b;
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex::win;

ATOM RegisterClass(const WNDCLASS* wc) {
    return wc ? AddClass(*wc, false) : 0;
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
    auto c = FindClass(name);
    if (!c || c->system) return FALSE;
    auto& v = Mgr().classes;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* out) {
    auto c = FindClass(name);
    if (!c || !out) return FALSE;
    *out = WNDCLASS{};
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbWndExtra = c->cbWndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    WindowObject* w = W(hwnd);
    if (!w || !w->cls || !buffer || size <= 0) return 0;
    int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
    std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

DWORD GetClassLong(HWND hwnd, int index) {
    WindowObject* w = W(hwnd);
    if (!w || !w->cls) return 0;
    switch (index) {
        case GCL_STYLE:
            return w->cls->style;
        case GCL_HCURSOR:
            return HandleToNumber(w->cls->cursor);
        case GCL_HICON:
            return HandleToNumber(w->cls->icon);
        case GCL_HBRBACKGROUND:
            return HandleToNumber(w->cls->background);
        default:
            return 0;
    }
}

}  // namespace ombrex::win32
