// SPDX-License-Identifier: MIT
// Running a popup menu: its window, its look, and the modal loop that takes the mouse and the
// keyboard until an item is chosen or the menu is dismissed.
#include <algorithm>
#include <cctype>

#include <ombrex/platform/window/internal/menu_state.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

constexpr char kMenuClass[] = "#32768";
constexpr int kBorder = 3;        // raised edge and one pixel of menu colour
constexpr int kCheckColumn = 18;  // room for a check mark left of the label
constexpr int kRightMargin = 18;
constexpr int kAccelGap = 20;
constexpr int kSeparatorHeight = 9;

struct Tracking {
    MenuObject* menu = nullptr;
    HMENU handle = nullptr;
    HWND popup = nullptr;
    int hot = -1;
    int itemHeight = 18;
    std::vector<RECT> rects;           // client coordinates of every item
    std::optional<POINT> doubleClick;  // screen point of a double click that dismissed it
    int picked = -1;          // an item chosen through its accessible action
};
Tracking* g_track = nullptr;

HFONT MenuFont() {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool Selectable(const MenuItem& it) {
    return !(it.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

std::string Label(const MenuItem& it) {
    return it.text.substr(0, it.text.find('\t'));
}
std::string Accelerator(const MenuItem& it) {
    auto tab = it.text.find('\t');
    return tab == std::string::npos ? std::string() : it.text.substr(tab + 1);
}

// The character after a single '&' of the label, lower-cased, or 0.
char Mnemonic(const MenuItem& it) {
    const std::string l = Label(it);
    for (std::size_t i = 0; i + 1 < l.size(); ++i) {
        if (l[i] != '&') continue;
        if (l[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(l[i + 1])));
    }
    return 0;
}

SIZE Layout(Tracking& t) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    t.itemHeight = std::max<int>(tm.tmHeight + 6, 17);
    int labelW = 0, accelW = 0;
    for (const MenuItem& it : t.menu->items) {
        if (it.flags & MF_SEPARATOR) continue;
        RECT r{0, 0, 0, 0};
        std::string l = Label(it), a = Accelerator(it);
        DrawText(dc, l.c_str(), static_cast<int>(l.size()), &r, DT_SINGLELINE | DT_CALCRECT);
        labelW = std::max<int>(labelW, r.right);
        if (!a.empty()) {
            SIZE s{};
            GetTextExtentPoint32(dc, a.c_str(), static_cast<int>(a.size()), &s);
            accelW = std::max<int>(accelW, s.cx);
        }
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    const int inner = kCheckColumn + labelW + (accelW ? kAccelGap + accelW : 0) + kRightMargin;
    t.rects.clear();
    int y = kBorder;
    for (const MenuItem& it : t.menu->items) {
        const int h = (it.flags & MF_SEPARATOR) ? kSeparatorHeight : t.itemHeight;
        t.rects.push_back(RECT{kBorder, y, kBorder + inner, y + h});
        y += h;
    }
    return SIZE{inner + 2 * kBorder, y + kBorder};
}

int ItemAt(const Tracking& t, POINT pt) {
    for (std::size_t i = 0; i < t.rects.size(); ++i) {
        if (PtInRect(&t.rects[i], pt) && !(t.menu->items[i].flags & MF_SEPARATOR))
            return static_cast<int>(i);
    }
    return -1;
}

void SetHot(Tracking& t, int hot) {
    if (hot == t.hot) return;
    for (int i : {t.hot, hot}) {
        if (i >= 0) InvalidateRect(t.popup, &t.rects[i], FALSE);
    }
    t.hot = hot;
    if (hot >= 0) NotifyAccessible(AccEvent::Focus, t.popup, hot + 1);
}

void DrawCheck(HDC dc, const RECT& r, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    const int x = r.left + 5, y = (r.top + r.bottom) / 2;
    for (int k = 0; k < 3; ++k) {  // a tick three pixels thick
        MoveToEx(dc, x, y - 1 + k, nullptr);
        LineTo(dc, x + 2, y + 1 + k);
        LineTo(dc, x + 7, y - 4 + k);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Paint(HWND hwnd, const Tracking& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < t.menu->items.size(); ++i) {
        const MenuItem& it = t.menu->items[i];
        RECT r = t.rects[i];
        if (it.flags & MF_SEPARATOR) {
            RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1,
                      (r.top + r.bottom) / 2 + 1};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool hot = static_cast<int>(i) == t.hot;
        const bool grey = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        RECT text{r.left + kCheckColumn, r.top, r.right - kRightMargin, r.bottom};
        const std::string l = Label(it), a = Accelerator(it);
        auto draw = [&](COLORREF c, int dx) {
            SetTextColor(dc, c);
            RECT tr = text;
            OffsetRect(&tr, dx, dx);
            DrawText(dc, l.c_str(), static_cast<int>(l.size()), &tr,
                     DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            if (!a.empty()) {
                DrawText(dc, a.c_str(), static_cast<int>(a.size()), &tr,
                         DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
            }
            if (it.flags & MF_CHECKED) {
                RECT cr = r;
                OffsetRect(&cr, dx, dx);
                DrawCheck(dc, cr, c);
            }
        };
        if (grey && !hot) {
            draw(GetSysColor(COLOR_3DHILIGHT), 1);  // engraved, as disabled text is drawn
            draw(GetSysColor(COLOR_GRAYTEXT), 0);
        } else {
            draw(GetSysColor(grey  ? COLOR_GRAYTEXT
                             : hot ? COLOR_HIGHLIGHTTEXT
                                   : COLOR_MENUTEXT),
                 0);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// The open menu's items as assistive technology reads them.
class MenuParts final : public IAccessibleParts {
public:
    int PartCount() override { return Open() ? static_cast<int>(g_track->menu->items.size()) : 0; }
    AccInfo DescribePart(int part) override {
        AccInfo info;
        if (!Open() || part < 1 || part > PartCount()) return info;
        const MenuItem& it = g_track->menu->items[static_cast<std::size_t>(part - 1)];
        info.role = AccRole::MenuItem;
        for (std::size_t i = 0, n = Label(it).size(); i < n; ++i) {
            const char c = Label(it)[i];
            if (c == '&' && !(i + 1 < n && Label(it)[i + 1] == '&')) continue;
            if (c == '&') ++i;
            info.name += c;
        }
        info.states = kAccVisible | kAccShowing | kAccSelectable;
        if (Selectable(it)) info.states |= kAccEnabled | kAccFocusable;
        if (it.flags & MF_CHECKED) info.states |= kAccChecked | kAccCheckable;
        if (part - 1 == g_track->hot) info.states |= kAccSelected | kAccFocused;
        if (!(it.flags & MF_SEPARATOR)) info.actions = {"activate"};
        RECT r = g_track->rects[static_cast<std::size_t>(part - 1)];
        POINT o{0, 0};
        ClientToScreen(g_track->popup, &o);
        OffsetRect(&r, o.x, o.y);
        info.screen = r;
        return info;
    }
    bool DoAction(int part, int action) override {
        if (!Open() || action != 0 || part < 1 || part > PartCount() ||
            !Selectable(g_track->menu->items[static_cast<std::size_t>(part - 1)]))
            return false;
        // The menu's loop takes the choice as it takes a click on the item.
        g_track->picked = part - 1;
        PostMessage(g_track->popup, WM_NULL, 0, 0);
        return true;
    }

private:
    static bool Open() { return g_track && g_track->menu && IsWindow(g_track->popup); }
};
MenuParts g_menuParts;

LRESULT CALLBACK MenuProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_GETOBJECT:
            return g_track && g_track->popup == hwnd
                       ? reinterpret_cast<LRESULT>(static_cast<IAccessibleParts*>(&g_menuParts))
                       : 0;
        case WM_PAINT:
            if (g_track && g_track->popup == hwnd) {
                Paint(hwnd, *g_track);
                return 0;
            }
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        default:
            break;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

void EnsureClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kMenuClass, &wc)) return;
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = MenuProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kMenuClass;
    RegisterClass(&wc);
}

// Moves the hot item by step over separators, wrapping around.
void Step(Tracking& t, int step) {
    const int n = static_cast<int>(t.menu->items.size());
    int i = t.hot;
    for (int k = 0; k < n; ++k) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (!(t.menu->items[i].flags & MF_SEPARATOR)) {
            SetHot(t, i);
            return;
        }
    }
}

bool IsKey(UINT m) {
    return m == WM_KEYDOWN || m == WM_SYSKEYDOWN || m == WM_KEYUP || m == WM_SYSKEYUP;
}
bool IsChar(UINT m) {
    return m == WM_CHAR || m == WM_SYSCHAR;
}

// Where the menu opens: aligned to the point as the flags ask, and kept on the screen (a menu
// that would leave the right or bottom edge opens the other way).
POINT PlaceMenu(POINT at, SIZE size, UINT flags) {
    if (flags & TPM_RIGHTALIGN)
        at.x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
        at.x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        at.y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
        at.y -= size.cy / 2;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (at.x + size.cx > sw) at.x = std::max<int>(0, std::min<int>(at.x - size.cx, sw - size.cx));
    if (at.y + size.cy > sh) at.y = std::max<int>(0, at.y - size.cy);
    at.x = std::max<int>(0, at.x);
    at.y = std::max<int>(0, at.y);
    return at;
}

// Each handler returns true when the menu is done; *chosen is the command, if any.
bool OnMenuKey(Tracking& t, const MSG& msg, UINT_PTR* chosen) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    MenuObject* menu = t.menu;
    switch (msg.wParam) {
        case VK_UP:
            Step(t, -1);
            return false;
        case VK_DOWN:
            Step(t, 1);
            return false;
        case VK_HOME:
            t.hot = -1, Step(t, 1);
            return false;
        case VK_END:
            t.hot = -1, Step(t, -1);
            return false;
        case VK_RETURN:
            if (t.hot >= 0 && Selectable(menu->items[t.hot])) {
                *chosen = menu->items[t.hot].id;
                return true;
            }
            return t.hot < 0;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10:
            return true;
        default:
            return false;
    }
}

// A mnemonic that names one item chooses it; several take turns being hot.
bool OnMenuChar(Tracking& t, const MSG& msg, UINT_PTR* chosen) {
    MenuObject* menu = t.menu;
    const char c = static_cast<char>(std::tolower(static_cast<int>(msg.wParam & 0xFF)));
    int match = -1, count = 0;
    for (std::size_t i = 0; i < menu->items.size(); ++i) {
        if (Mnemonic(menu->items[i]) == c && !(menu->items[i].flags & MF_SEPARATOR)) {
            if (match < 0) match = static_cast<int>(i);
            ++count;
        }
    }
    if (match < 0) return false;
    SetHot(t, match);
    if (count == 1 && Selectable(menu->items[match])) {
        *chosen = menu->items[match].id;
        return true;
    }
    return false;
}

bool OnMenuMouse(Tracking& t, const MSG& msg, bool rightToo, UINT_PTR* chosen) {
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    RECT rc;
    GetClientRect(t.popup, &rc);
    const bool inside = PtInRect(&rc, pt) != FALSE;
    const int item = inside ? ItemAt(t, pt) : -1;
    switch (msg.message) {
        case WM_MOUSEMOVE:
            SetHot(t, item);
            return false;
        case WM_LBUTTONDBLCLK:
            if (inside) return false;
            ClientToScreen(t.popup, &pt);
            t.doubleClick = pt;
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            return !inside;  // a click elsewhere dismisses the menu
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (msg.message == WM_RBUTTONUP && !rightToo) return false;
            if (item >= 0 && Selectable(t.menu->items[item])) {
                *chosen = t.menu->items[item].id;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace

UINT_PTR RunMenu(MenuObject* menu, HMENU handle, UINT flags, POINT at, HWND owner,
                 std::optional<POINT>* doubleClickAt) {
    if (g_track) return 0;  // one menu at a time
    EnsureClass();
    Call(owner, WM_ENTERMENULOOP, 0, 0);
    Call(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
    if (!(menu = M(handle)) || menu->items.empty() || !IsWindow(owner)) return 0;

    Tracking t;
    t.menu = menu;
    t.handle = handle;
    SIZE size = Layout(t);
    at = PlaceMenu(at, size, flags);
    t.popup = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuClass, "", WS_POPUP, at.x, at.y,
                             size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (!t.popup) return 0;
    g_track = &t;
    ShowWindow(t.popup, SW_SHOWNOACTIVATE);
    UpdateWindow(t.popup);
    SetCapture(t.popup);

    UINT_PTR chosen = 0;
    bool done = false;
    const bool rightToo = (flags & TPM_RIGHTBUTTON) != 0;
    MSG msg;
    while (!done) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            // A real quit goes back to the queue for the loop outside; input that ran out
            // (a headless screen) just dismisses the menu.
            if (!Mgr().starved) PostQuitMessage(static_cast<int>(msg.wParam));
            Mgr().starved = false;
            break;
        }
        if (!IsWindow(t.popup) || !IsWindow(owner)) break;
        if (!(t.menu = M(handle))) break;
        if (IsKey(msg.message)) {
            TranslateMessage(&msg);
            done = OnMenuKey(t, msg, &chosen);
        } else if (IsChar(msg.message)) {
            done = OnMenuChar(t, msg, &chosen);
        } else if (msg.hwnd == t.popup && msg.message >= WM_MOUSEFIRST &&
                   msg.message <= WM_MOUSELAST) {
            done = OnMenuMouse(t, msg, rightToo, &chosen);
        } else {
            DispatchMessage(&msg);
            if (GetCapture() != t.popup) done = true;  // someone took the mouse away
        }
        if (t.picked >= 0 && t.picked < static_cast<int>(t.menu->items.size())) {
            chosen = t.menu->items[static_cast<std::size_t>(t.picked)].id;
            done = true;
        }
    }
    g_track = nullptr;
    if (doubleClickAt) *doubleClickAt = t.doubleClick;
    if (GetCapture() == t.popup) ReleaseCapture();
    if (IsWindow(t.popup)) DestroyWindow(t.popup);
    if (IsWindow(owner)) Call(owner, WM_EXITMENULOOP, 0, 0);
    return chosen;
}

}  // namespace ombrex::win

HWND ombrex::GetTrackedMenuWindow() {
    return ombrex::win::g_track ? ombrex::win::g_track->popup : nullptr;
}

namespace ombrex::win32 {

BOOL GetMenuItemRect(HWND, HMENU menu, UINT position, RECT* rc) {
    using ombrex::win::g_track;
    if (!rc || !g_track || g_track->handle != menu || position >= g_track->rects.size())
        return FALSE;
    *rc = g_track->rects[position];
    POINT origin{0, 0};
    ClientToScreen(g_track->popup, &origin);
    OffsetRect(rc, origin.x, origin.y);
    return TRUE;
}

}  // namespace ombrex::win32
