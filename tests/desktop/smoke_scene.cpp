// A captioned top-level window with a child and a borderless popup beside it, painted with
// fills, edges and text, so that colours, placement and glyphs can all go wrong.
#include "tests/desktop/smoke_scene.h"

namespace desktoptest {
namespace {

LRESULT CALLBACK SceneProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int id = GetDlgCtrlID(hwnd);
    HBRUSH fill = CreateSolidBrush(id ? RGB(250, 240, 200) : RGB(40, 90, 160));
    FillRect(dc, &rc, fill);
    DeleteObject(fill);
    RECT inner = rc;
    InflateRect(&inner, -6, -6);
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, id ? RGB(120, 0, 0) : RGB(255, 255, 255));
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const char* text = id ? "Child window: Aa Bb 123" : "Ombrex on the desktop";
    DrawText(dc, text, -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
    return 0;
}

}  // namespace

std::vector<HWND> BuildSmokeScene() {
    WNDCLASS wc{};
    wc.lpfnWndProc = SceneProc;
    wc.lpszClassName = "DesktopSmoke";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(&wc);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, 360, 220};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND top = CreateWindowEx(0, "DesktopSmoke", "Smoke", style, 100 + frame.left, 80 + frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              nullptr, nullptr);
    CreateWindowEx(WS_EX_CLIENTEDGE, "DesktopSmoke", "", WS_CHILD | WS_VISIBLE, 40, 120, 280, 60,
                   top, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ShowWindow(top, SW_SHOW);
    HWND popup = CreateWindowEx(WS_EX_TOOLWINDOW, "DesktopSmoke", "", WS_POPUP | WS_BORDER, 520,
                                120, 200, 90, top, nullptr, nullptr, nullptr);
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    UpdateWindow(top);
    UpdateWindow(popup);
    return {top, popup};
}

}  // namespace desktoptest
