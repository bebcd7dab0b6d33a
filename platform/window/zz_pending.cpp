// Temporary: entry points whose real homes are still being written.
#include "platform/window/internal/dialog.h"
#include "platform/window/internal/wnd.h"
namespace ombrex::win {
void AttachPendingCwnd(WindowObject*) {}
void DetachCwndAtDestroy(WindowObject*) {}
void CWndDeleter::operator()(CWnd*) const {}
bool AfxPreTranslate(MSG*) {
    return false;
}
// Null stands both for a window that does not exist and for one without dialog data, so callers
// cannot tell the two apart. The window object keeps ownership of the DialogInfo; the pointer must
// not be deleted or kept beyond the window's life.
DialogInfo* DialogOf(HWND h) {
    auto* w = W(h);
    return w ? w->dialog.get() : nullptr;
}
LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK ComboProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK ComboListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK ScrollBarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
LRESULT CALLBACK DialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}
}  // namespace ombrex::win
BOOL IsDialogMessage(HWND, MSG*) {
    return FALSE;
}
