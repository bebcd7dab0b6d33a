// SPDX-License-Identifier: MIT
// Cursors: the shapes the system offers, the current cursor, and its shape on the backend.
#include <map>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

struct StockCursor {
    std::uintptr_t id;
    backend::CursorShape shape;
};
constexpr StockCursor kStock[] = {
    {32512, backend::CursorShape::Arrow},    {32513, backend::CursorShape::IBeam},
    {32514, backend::CursorShape::Wait},     {32515, backend::CursorShape::Cross},
    {32645, backend::CursorShape::SizeNS},   {32644, backend::CursorShape::SizeWE},
    {32648, backend::CursorShape::No},       {32649, backend::CursorShape::Hand},
    {32642, backend::CursorShape::SizeNWSE}, {32643, backend::CursorShape::SizeNESW},
    {32646, backend::CursorShape::SizeAll},
};

// Stock cursors are real icon objects (so CopyIcon and GetIconInfo work on them), made once.
std::map<std::uint32_t, backend::CursorShape>& Shapes() {
    static std::map<std::uint32_t, backend::CursorShape> shapes;
    return shapes;
}
std::map<std::uintptr_t, HCURSOR>& ById() {
    static std::map<std::uintptr_t, HCURSOR> byId;
    return byId;
}

HCURSOR MakeCursor(backend::CursorShape shape) {
    const int n = GetSystemMetrics(SM_CXCURSOR);
    HBITMAP mask = CreateBitmap(n, n, 1, 1, nullptr);
    HBITMAP colour = CreateBitmap(n, n, 1, 32, nullptr);
    ICONINFO ii{FALSE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(mask);
    DeleteObject(colour);
    if (icon) {
        if (auto* o = base::Find(HandleToNumber(icon))) o->stock = true;
        Shapes()[HandleToNumber(icon)] = shape;
    }
    return icon;
}

}  // namespace

backend::CursorShape ShapeOfCursor(HCURSOR c) {
    auto it = Shapes().find(HandleToNumber(c));
    return it == Shapes().end() ? backend::CursorShape::Arrow : it->second;
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name)) return nullptr;  // no cursor resources in programs
    auto id = reinterpret_cast<std::uintptr_t>(name);
    auto& byId = ById();
    if (auto it = byId.find(id); it != byId.end() && base::Find(HandleToNumber(it->second))) {
        return it->second;
    }
    for (const StockCursor& s : kStock) {
        if (s.id == id) {
            HCURSOR c = MakeCursor(s.shape);
            if (c) byId[id] = c;
            return c;
        }
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    Manager& m = Mgr();
    HCURSOR old = m.cursorHandle;
    m.cursorHandle = cursor;
    Backend().SetCursorShape(cursor ? ShapeOfCursor(cursor) : backend::CursorShape::Arrow);
    return old;
}

HCURSOR GetCursor() {
    return Mgr().cursorHandle;
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (Shapes().count(HandleToNumber(cursor))) return TRUE;  // shared cursors stay
    return DestroyIcon(cursor);
}

int ShowCursor(BOOL show) {
    static int count = 0;
    count += show ? 1 : -1;
    return count;
}

}  // namespace ombrex::win32
