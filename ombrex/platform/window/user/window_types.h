// SPDX-License-Identifier: MIT
// Types and constants of the window layer: messages, styles, notification codes and the
// structures messages carry.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/gdi/gdi.h>

OMBREX_WIN32_BEGIN

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// ---- Messages
inline constexpr auto WM_NULL = 0x0000;
inline constexpr auto WM_CREATE = 0x0001;
inline constexpr auto WM_DESTROY = 0x0002;
inline constexpr auto WM_MOVE = 0x0003;
inline constexpr auto WM_SIZE = 0x0005;
inline constexpr auto WM_ACTIVATE = 0x0006;
inline constexpr auto WM_SETFOCUS = 0x0007;
inline constexpr auto WM_KILLFOCUS = 0x0008;
inline constexpr auto WM_ENABLE = 0x000A;
inline constexpr auto WM_SETREDRAW = 0x000B;
inline constexpr auto WM_SETTEXT = 0x000C;
inline constexpr auto WM_GETTEXT = 0x000D;
inline constexpr auto WM_GETTEXTLENGTH = 0x000E;
inline constexpr auto WM_PAINT = 0x000F;
inline constexpr auto WM_CLOSE = 0x0010;
inline constexpr auto WM_QUIT = 0x0012;
inline constexpr auto WM_ERASEBKGND = 0x0014;
inline constexpr auto WM_SYSCOLORCHANGE = 0x0015;
inline constexpr auto WM_SHOWWINDOW = 0x0018;
inline constexpr auto WM_ACTIVATEAPP = 0x001C;
inline constexpr auto WM_CANCELMODE = 0x001F;
inline constexpr auto WM_SETCURSOR = 0x0020;
inline constexpr auto WM_MOUSEACTIVATE = 0x0021;
inline constexpr auto WM_GETMINMAXINFO = 0x0024;
inline constexpr auto WM_ICONERASEBKGND = 0x0027;
inline constexpr auto WM_NEXTDLGCTL = 0x0028;
inline constexpr auto WM_DRAWITEM = 0x002B;
inline constexpr auto WM_MEASUREITEM = 0x002C;
inline constexpr auto WM_SETFONT = 0x0030;
inline constexpr auto WM_GETFONT = 0x0031;
inline constexpr auto WM_QUERYDRAGICON = 0x0037;
inline constexpr auto WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr auto WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr auto WM_NOTIFY = 0x004E;
inline constexpr auto WM_STYLECHANGING = 0x007C;
inline constexpr auto WM_STYLECHANGED = 0x007D;
inline constexpr auto WM_GETICON = 0x007F;
inline constexpr auto WM_SETICON = 0x0080;
inline constexpr auto WM_NCCREATE = 0x0081;
inline constexpr auto WM_NCDESTROY = 0x0082;
inline constexpr auto WM_NCCALCSIZE = 0x0083;
inline constexpr auto WM_NCHITTEST = 0x0084;
inline constexpr auto WM_NCPAINT = 0x0085;
inline constexpr auto WM_NCACTIVATE = 0x0086;
inline constexpr auto WM_GETDLGCODE = 0x0087;
inline constexpr auto WM_NCMOUSEMOVE = 0x00A0;
inline constexpr auto WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr auto WM_NCLBUTTONUP = 0x00A2;
inline constexpr auto WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr auto WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr auto WM_NCRBUTTONUP = 0x00A5;
inline constexpr auto WM_KEYDOWN = 0x0100;
inline constexpr auto WM_KEYUP = 0x0101;
inline constexpr auto WM_CHAR = 0x0102;
inline constexpr auto WM_SYSKEYDOWN = 0x0104;
inline constexpr auto WM_SYSKEYUP = 0x0105;
inline constexpr auto WM_SYSCHAR = 0x0106;
inline constexpr auto WM_INITDIALOG = 0x0110;
inline constexpr auto WM_COMMAND = 0x0111;
inline constexpr auto WM_SYSCOMMAND = 0x0112;
inline constexpr auto WM_TIMER = 0x0113;
// The keyboard-cue state of a window (focus rectangles, mnemonic underlines): a child asks with
// WM_CHANGEUISTATE, the top-level window hands the change down its tree with WM_UPDATEUISTATE.
inline constexpr auto WM_CHANGEUISTATE = 0x0127;
inline constexpr auto WM_UPDATEUISTATE = 0x0128;
inline constexpr auto WM_QUERYUISTATE = 0x0129;
inline constexpr auto UIS_SET = 1;
inline constexpr auto UIS_CLEAR = 2;
inline constexpr auto UIS_INITIALIZE =
    3;  // set the flags after mouse input, clear them after keyboard input
inline constexpr auto UISF_HIDEFOCUS = 0x1;
inline constexpr auto UISF_HIDEACCEL = 0x2;
inline constexpr auto WM_HSCROLL = 0x0114;
inline constexpr auto WM_VSCROLL = 0x0115;
inline constexpr auto WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr auto WM_CTLCOLOREDIT = 0x0133;
inline constexpr auto WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr auto WM_CTLCOLORBTN = 0x0135;
inline constexpr auto WM_CTLCOLORDLG = 0x0136;
inline constexpr auto WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr auto WM_CTLCOLORSTATIC = 0x0138;
inline constexpr auto WM_MOUSEFIRST = 0x0200;
inline constexpr auto WM_MOUSEMOVE = 0x0200;
inline constexpr auto WM_LBUTTONDOWN = 0x0201;
inline constexpr auto WM_LBUTTONUP = 0x0202;
inline constexpr auto WM_LBUTTONDBLCLK = 0x0203;
inline constexpr auto WM_RBUTTONDOWN = 0x0204;
inline constexpr auto WM_RBUTTONUP = 0x0205;
inline constexpr auto WM_RBUTTONDBLCLK = 0x0206;
inline constexpr auto WM_MBUTTONDOWN = 0x0207;
inline constexpr auto WM_MBUTTONUP = 0x0208;
inline constexpr auto WM_MBUTTONDBLCLK = 0x0209;
inline constexpr auto WM_MOUSEWHEEL = 0x020A;
inline constexpr auto WM_MOUSELAST = 0x020A;
inline constexpr auto WM_PARENTNOTIFY = 0x0210;
inline constexpr auto WM_ENTERIDLE = 0x0121;
inline constexpr auto WM_SIZING = 0x0214;
inline constexpr auto WM_CAPTURECHANGED = 0x0215;
inline constexpr auto WM_ENTERSIZEMOVE = 0x0231;
inline constexpr auto WM_EXITSIZEMOVE = 0x0232;
inline constexpr auto WM_MOUSEHOVER = 0x02A1;
inline constexpr auto WM_MOUSELEAVE = 0x02A3;
inline constexpr auto WM_CUT = 0x0300;
inline constexpr auto WM_COPY = 0x0301;
inline constexpr auto WM_PASTE = 0x0302;
inline constexpr auto WM_CLEAR = 0x0303;
inline constexpr auto WM_UNDO = 0x0304;
inline constexpr auto WM_QUERYNEWPALETTE = 0x030F;
inline constexpr auto WM_PALETTECHANGED = 0x0311;
inline constexpr auto WM_PRINTCLIENT = 0x0318;
inline constexpr auto WM_USER = 0x0400;
inline constexpr auto WM_APP = 0x8000;
inline constexpr auto WM_KEYFIRST = 0x0100;
inline constexpr auto WM_KEYLAST = 0x0109;
// Reflected notifications: a parent hands a control's notification back to the control.
inline constexpr auto WM_REFLECT_BASE = 0xBC00;

// ---- Window styles
inline constexpr auto WS_OVERLAPPED = 0x00000000L;
inline constexpr auto WS_POPUP = 0x80000000L;
inline constexpr auto WS_CHILD = 0x40000000L;
inline constexpr auto WS_MINIMIZE = 0x20000000L;
inline constexpr auto WS_VISIBLE = 0x10000000L;
inline constexpr auto WS_DISABLED = 0x08000000L;
inline constexpr auto WS_CLIPSIBLINGS = 0x04000000L;
inline constexpr auto WS_CLIPCHILDREN = 0x02000000L;
inline constexpr auto WS_MAXIMIZE = 0x01000000L;
inline constexpr auto WS_CAPTION = 0x00C00000L;
inline constexpr auto WS_BORDER = 0x00800000L;
inline constexpr auto WS_DLGFRAME = 0x00400000L;
inline constexpr auto WS_VSCROLL = 0x00200000L;
inline constexpr auto WS_HSCROLL = 0x00100000L;
inline constexpr auto WS_SYSMENU = 0x00080000L;
inline constexpr auto WS_THICKFRAME = 0x00040000L;
inline constexpr auto WS_GROUP = 0x00020000L;
inline constexpr auto WS_TABSTOP = 0x00010000L;
inline constexpr auto WS_MINIMIZEBOX = 0x00020000L;
inline constexpr auto WS_MAXIMIZEBOX = 0x00010000L;
inline constexpr auto WS_POPUPWINDOW = (WS_POPUP | WS_BORDER | WS_SYSMENU);
inline constexpr auto WS_CHILDWINDOW = WS_CHILD;

inline constexpr auto WS_EX_DLGMODALFRAME = 0x00000001L;
inline constexpr auto WS_EX_NOPARENTNOTIFY = 0x00000004L;
inline constexpr auto WS_EX_TOPMOST = 0x00000008L;
inline constexpr auto WS_EX_TRANSPARENT = 0x00000020L;
inline constexpr auto WS_EX_TOOLWINDOW = 0x00000080L;
inline constexpr auto WS_EX_WINDOWEDGE = 0x00000100L;
inline constexpr auto WS_EX_CLIENTEDGE = 0x00000200L;
inline constexpr auto WS_EX_CONTEXTHELP = 0x00000400L;
inline constexpr auto WS_EX_CONTROLPARENT = 0x00010000L;
inline constexpr auto WS_EX_STATICEDGE = 0x00020000L;
inline constexpr auto WS_EX_APPWINDOW = 0x00040000L;

// ---- Class styles
inline constexpr auto CS_VREDRAW = 0x0001;
inline constexpr auto CS_HREDRAW = 0x0002;
inline constexpr auto CS_DBLCLKS = 0x0008;
inline constexpr auto CS_OWNDC = 0x0020;
inline constexpr auto CS_CLASSDC = 0x0040;
inline constexpr auto CS_PARENTDC = 0x0080;
inline constexpr auto CS_NOCLOSE = 0x0200;
inline constexpr auto CS_SAVEBITS = 0x0800;
inline constexpr auto CS_GLOBALCLASS = 0x4000;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // a brush, or a COLOR_ index + 1
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASSA = WNDCLASS;

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// ---- GetWindowLong
inline constexpr auto GWL_WNDPROC = (-4);
inline constexpr auto GWLP_WNDPROC = (-4);
inline constexpr auto GWL_HINSTANCE = (-6);
inline constexpr auto GWLP_HINSTANCE = (-6);
inline constexpr auto GWL_HWNDPARENT = (-8);
inline constexpr auto GWL_STYLE = (-16);
inline constexpr auto GWL_EXSTYLE = (-20);
inline constexpr auto GWL_USERDATA = (-21);
inline constexpr auto GWLP_USERDATA = (-21);
inline constexpr auto GWL_ID = (-12);
inline constexpr auto GWLP_ID = (-12);
inline constexpr auto DWLP_MSGRESULT = 0;
inline constexpr auto DWL_MSGRESULT = 0;

// ---- GetWindow
inline constexpr auto GW_HWNDFIRST = 0;
inline constexpr auto GW_HWNDLAST = 1;
inline constexpr auto GW_HWNDNEXT = 2;
inline constexpr auto GW_HWNDPREV = 3;
inline constexpr auto GW_OWNER = 4;
inline constexpr auto GW_CHILD = 5;
inline constexpr auto GA_PARENT = 1;
inline constexpr auto GA_ROOT = 2;
inline constexpr auto GA_ROOTOWNER = 3;

// ---- ShowWindow

// ---- SetWindowPos
inline constexpr auto SWP_NOSIZE = 0x0001;
inline constexpr auto SWP_NOMOVE = 0x0002;
inline constexpr auto SWP_NOZORDER = 0x0004;
inline constexpr auto SWP_NOREDRAW = 0x0008;
inline constexpr auto SWP_NOACTIVATE = 0x0010;
inline constexpr auto SWP_FRAMECHANGED = 0x0020;
inline constexpr auto SWP_SHOWWINDOW = 0x0040;
inline constexpr auto SWP_HIDEWINDOW = 0x0080;
inline constexpr auto SWP_NOCOPYBITS = 0x0100;
inline constexpr auto SWP_NOOWNERZORDER = 0x0200;
inline constexpr auto SWP_NOSENDCHANGING = 0x0400;
inline constexpr auto SWP_DRAWFRAME = SWP_FRAMECHANGED;

struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};

struct NCCALCSIZE_PARAMS {
    RECT rgrc[3];
    WINDOWPOS* lppos;
};

struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};

// ---- WM_SIZING: the edge being dragged
inline constexpr auto WMSZ_LEFT = 1;
inline constexpr auto WMSZ_RIGHT = 2;
inline constexpr auto WMSZ_TOP = 3;
inline constexpr auto WMSZ_TOPLEFT = 4;
inline constexpr auto WMSZ_TOPRIGHT = 5;
inline constexpr auto WMSZ_BOTTOM = 6;
inline constexpr auto WMSZ_BOTTOMLEFT = 7;
inline constexpr auto WMSZ_BOTTOMRIGHT = 8;

// ---- WM_SIZE
inline constexpr auto SIZE_RESTORED = 0;
inline constexpr auto SIZE_MINIMIZED = 1;
inline constexpr auto SIZE_MAXIMIZED = 2;

// ---- WM_ACTIVATE
inline constexpr auto WA_INACTIVE = 0;
inline constexpr auto WA_ACTIVE = 1;
inline constexpr auto WA_CLICKACTIVE = 2;
inline constexpr auto MA_ACTIVATE = 1;
inline constexpr auto MA_ACTIVATEANDEAT = 2;
inline constexpr auto MA_NOACTIVATE = 3;
inline constexpr auto MA_NOACTIVATEANDEAT = 4;

// ---- WM_NCHITTEST
inline constexpr auto HTERROR = (-2);
inline constexpr auto HTTRANSPARENT = (-1);
inline constexpr auto HTNOWHERE = 0;
inline constexpr auto HTCLIENT = 1;
inline constexpr auto HTCAPTION = 2;
inline constexpr auto HTSYSMENU = 3;
inline constexpr auto HTHSCROLL = 6;
inline constexpr auto HTVSCROLL = 7;
inline constexpr auto HTMINBUTTON = 8;
inline constexpr auto HTMAXBUTTON = 9;
inline constexpr auto HTLEFT = 10;
inline constexpr auto HTRIGHT = 11;
inline constexpr auto HTTOP = 12;
inline constexpr auto HTTOPLEFT = 13;
inline constexpr auto HTTOPRIGHT = 14;
inline constexpr auto HTBOTTOM = 15;
inline constexpr auto HTBOTTOMLEFT = 16;
inline constexpr auto HTBOTTOMRIGHT = 17;
inline constexpr auto HTBORDER = 18;
inline constexpr auto HTCLOSE = 20;

// ---- WM_SYSCOMMAND
inline constexpr auto SC_SIZE = 0xF000;
inline constexpr auto SC_MOVE = 0xF010;
inline constexpr auto SC_MINIMIZE = 0xF020;
inline constexpr auto SC_MAXIMIZE = 0xF030;
inline constexpr auto SC_MOUSEMENU = 0xF090;
inline constexpr auto SC_CLOSE = 0xF060;
inline constexpr auto SC_RESTORE = 0xF120;

// ---- Mouse key state in wParam
inline constexpr auto MK_LBUTTON = 0x0001;
inline constexpr auto MK_RBUTTON = 0x0002;
inline constexpr auto MK_SHIFT = 0x0004;
inline constexpr auto MK_CONTROL = 0x0008;
inline constexpr auto MK_MBUTTON = 0x0010;
inline constexpr auto WHEEL_DELTA = 120;

// ---- Mouse tracking
inline constexpr auto TME_HOVER = 0x00000001;
inline constexpr auto TME_LEAVE = 0x00000002;
inline constexpr auto TME_CANCEL = 0x80000000;
inline constexpr auto HOVER_DEFAULT = 0xFFFFFFFF;
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// ---- Painting
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

inline constexpr auto RDW_INVALIDATE = 0x0001;
inline constexpr auto RDW_INTERNALPAINT = 0x0002;
inline constexpr auto RDW_ERASE = 0x0004;
inline constexpr auto RDW_VALIDATE = 0x0008;
inline constexpr auto RDW_NOINTERNALPAINT = 0x0010;
inline constexpr auto RDW_NOERASE = 0x0020;
inline constexpr auto RDW_NOCHILDREN = 0x0040;
inline constexpr auto RDW_ALLCHILDREN = 0x0080;
inline constexpr auto RDW_UPDATENOW = 0x0100;
inline constexpr auto RDW_ERASENOW = 0x0200;
inline constexpr auto RDW_FRAME = 0x0400;
inline constexpr auto RDW_NOFRAME = 0x0800;

// ---- PeekMessage
inline constexpr auto PM_NOREMOVE = 0x0000;
inline constexpr auto PM_REMOVE = 0x0001;
inline constexpr auto PM_NOYIELD = 0x0002;

// ---- WM_SETICON
inline constexpr auto ICON_SMALL = 0;
inline constexpr auto ICON_BIG = 1;
inline constexpr auto ICON_SMALL2 = 2;

// ---- WM_PARENTNOTIFY and control notification
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// ---- Owner drawing
inline constexpr auto ODT_MENU = 1;
inline constexpr auto ODT_LISTBOX = 2;
inline constexpr auto ODT_COMBOBOX = 3;
inline constexpr auto ODT_BUTTON = 4;
inline constexpr auto ODT_STATIC = 5;
inline constexpr auto ODA_DRAWENTIRE = 0x0001;
inline constexpr auto ODA_SELECT = 0x0002;
inline constexpr auto ODA_FOCUS = 0x0004;
inline constexpr auto ODS_SELECTED = 0x0001;
inline constexpr auto ODS_GRAYED = 0x0002;
inline constexpr auto ODS_DISABLED = 0x0004;
inline constexpr auto ODS_CHECKED = 0x0008;
inline constexpr auto ODS_FOCUS = 0x0010;
inline constexpr auto ODS_DEFAULT = 0x0020;
inline constexpr auto ODS_NOACCEL = 0x0100;
inline constexpr auto ODS_NOFOCUSRECT = 0x0200;
struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// ---- Dialogs
inline constexpr auto IDOK = 1;
inline constexpr auto IDCANCEL = 2;

// MessageBox's buttons.
inline constexpr auto MB_OK = 0x0L;
inline constexpr auto MB_OKCANCEL = 0x1L;
inline constexpr auto MB_TYPEMASK = 0xFL;
inline constexpr auto IDABORT = 3;
inline constexpr auto IDRETRY = 4;
inline constexpr auto IDIGNORE = 5;
inline constexpr auto IDYES = 6;
inline constexpr auto IDNO = 7;
inline constexpr auto IDCLOSE = 8;
inline constexpr auto IDHELP = 9;
inline constexpr auto IDC_STATIC = (-1);

inline constexpr auto DS_ABSALIGN = 0x01L;
inline constexpr auto DS_SYSMODAL = 0x02L;
inline constexpr auto DS_LOCALEDIT = 0x20L;
inline constexpr auto DS_SETFONT = 0x40L;
inline constexpr auto DS_MODALFRAME = 0x80L;
inline constexpr auto DS_NOIDLEMSG = 0x100L;
inline constexpr auto DS_SETFOREGROUND = 0x200L;
inline constexpr auto DS_3DLOOK = 0x0004L;
inline constexpr auto DS_FIXEDSYS = 0x0008L;
inline constexpr auto DS_CONTROL = 0x0400L;
inline constexpr auto DS_CENTER = 0x0800L;
inline constexpr auto DS_CENTERMOUSE = 0x1000L;
inline constexpr auto DS_CONTEXTHELP = 0x2000L;
inline constexpr auto DS_SHELLFONT = (DS_SETFONT | DS_FIXEDSYS);

inline constexpr auto DM_GETDEFID = (WM_USER + 0);
inline constexpr auto DM_SETDEFID = (WM_USER + 1);
inline constexpr auto DC_HASDEFID = 0x534B;

inline constexpr auto DLGC_WANTARROWS = 0x0001;
inline constexpr auto DLGC_WANTTAB = 0x0002;
inline constexpr auto DLGC_WANTALLKEYS = 0x0004;
inline constexpr auto DLGC_WANTMESSAGE = 0x0004;
inline constexpr auto DLGC_HASSETSEL = 0x0008;
inline constexpr auto DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr auto DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr auto DLGC_RADIOBUTTON = 0x0040;
inline constexpr auto DLGC_WANTCHARS = 0x0080;
inline constexpr auto DLGC_STATIC = 0x0100;
inline constexpr auto DLGC_BUTTON = 0x2000;

// ---- Buttons
inline constexpr auto BS_PUSHBUTTON = 0x00000000L;
inline constexpr auto BS_DEFPUSHBUTTON = 0x00000001L;
inline constexpr auto BS_CHECKBOX = 0x00000002L;
inline constexpr auto BS_AUTOCHECKBOX = 0x00000003L;
inline constexpr auto BS_RADIOBUTTON = 0x00000004L;
inline constexpr auto BS_3STATE = 0x00000005L;
inline constexpr auto BS_AUTO3STATE = 0x00000006L;
inline constexpr auto BS_GROUPBOX = 0x00000007L;
inline constexpr auto BS_USERBUTTON = 0x00000008L;
inline constexpr auto BS_AUTORADIOBUTTON = 0x00000009L;
inline constexpr auto BS_PUSHBOX = 0x0000000AL;
inline constexpr auto BS_OWNERDRAW = 0x0000000BL;
inline constexpr auto BS_TYPEMASK = 0x0000000FL;
inline constexpr auto BS_LEFTTEXT = 0x00000020L;
inline constexpr auto BS_ICON = 0x00000040L;
inline constexpr auto BS_BITMAP = 0x00000080L;
inline constexpr auto BS_LEFT = 0x00000100L;
inline constexpr auto BS_RIGHT = 0x00000200L;
inline constexpr auto BS_CENTER = 0x00000300L;
inline constexpr auto BS_TOP = 0x00000400L;
inline constexpr auto BS_BOTTOM = 0x00000800L;
inline constexpr auto BS_VCENTER = 0x00000C00L;
inline constexpr auto BS_PUSHLIKE = 0x00001000L;
inline constexpr auto BS_MULTILINE = 0x00002000L;
inline constexpr auto BS_NOTIFY = 0x00004000L;
inline constexpr auto BS_FLAT = 0x00008000L;

inline constexpr auto BN_CLICKED = 0;
inline constexpr auto BN_PAINT = 1;
inline constexpr auto BN_DOUBLECLICKED = 5;
inline constexpr auto BN_DBLCLK = 5;
inline constexpr auto BN_SETFOCUS = 6;
inline constexpr auto BN_KILLFOCUS = 7;

inline constexpr auto BM_GETCHECK = 0x00F0;
inline constexpr auto BM_SETCHECK = 0x00F1;
inline constexpr auto BM_GETSTATE = 0x00F2;
inline constexpr auto BM_SETSTATE = 0x00F3;
inline constexpr auto BM_SETSTYLE = 0x00F4;
inline constexpr auto BM_CLICK = 0x00F5;
inline constexpr auto BM_GETIMAGE = 0x00F6;
inline constexpr auto BM_SETIMAGE = 0x00F7;
inline constexpr auto BST_UNCHECKED = 0x0000;
inline constexpr auto BST_CHECKED = 0x0001;
inline constexpr auto BST_INDETERMINATE = 0x0002;
inline constexpr auto BST_PUSHED = 0x0004;
inline constexpr auto BST_FOCUS = 0x0008;

// ---- Statics
inline constexpr auto SS_LEFT = 0x00000000L;
inline constexpr auto SS_CENTER = 0x00000001L;
inline constexpr auto SS_RIGHT = 0x00000002L;
inline constexpr auto SS_ICON = 0x00000003L;
inline constexpr auto SS_BLACKRECT = 0x00000004L;
inline constexpr auto SS_GRAYRECT = 0x00000005L;
inline constexpr auto SS_WHITERECT = 0x00000006L;
inline constexpr auto SS_BLACKFRAME = 0x00000007L;
inline constexpr auto SS_GRAYFRAME = 0x00000008L;
inline constexpr auto SS_WHITEFRAME = 0x00000009L;
inline constexpr auto SS_SIMPLE = 0x0000000BL;
inline constexpr auto SS_LEFTNOWORDWRAP = 0x0000000CL;
inline constexpr auto SS_OWNERDRAW = 0x0000000DL;
inline constexpr auto SS_BITMAP = 0x0000000EL;
inline constexpr auto SS_ETCHEDHORZ = 0x00000010L;
inline constexpr auto SS_ETCHEDVERT = 0x00000011L;
inline constexpr auto SS_ETCHEDFRAME = 0x00000012L;
inline constexpr auto SS_TYPEMASK = 0x0000001FL;
inline constexpr auto SS_NOPREFIX = 0x00000080L;
inline constexpr auto SS_NOTIFY = 0x00000100L;
inline constexpr auto SS_CENTERIMAGE = 0x00000200L;
inline constexpr auto SS_RIGHTJUST = 0x00000400L;
inline constexpr auto SS_SUNKEN = 0x00001000L;
inline constexpr auto STM_SETICON = 0x0170;
inline constexpr auto STM_GETICON = 0x0171;
inline constexpr auto STM_SETIMAGE = 0x0172;
inline constexpr auto STM_GETIMAGE = 0x0173;
inline constexpr auto STN_CLICKED = 0;
inline constexpr auto STN_DBLCLK = 1;
inline constexpr auto STN_ENABLE = 2;
inline constexpr auto STN_DISABLE = 3;

// ---- Edits
inline constexpr auto ES_LEFT = 0x0000L;
inline constexpr auto ES_CENTER = 0x0001L;
inline constexpr auto ES_RIGHT = 0x0002L;
inline constexpr auto ES_MULTILINE = 0x0004L;
inline constexpr auto ES_UPPERCASE = 0x0008L;
inline constexpr auto ES_LOWERCASE = 0x0010L;
inline constexpr auto ES_PASSWORD = 0x0020L;
inline constexpr auto ES_AUTOVSCROLL = 0x0040L;
inline constexpr auto ES_AUTOHSCROLL = 0x0080L;
inline constexpr auto ES_NOHIDESEL = 0x0100L;
inline constexpr auto ES_READONLY = 0x0800L;
inline constexpr auto ES_WANTRETURN = 0x1000L;
inline constexpr auto ES_NUMBER = 0x2000L;

inline constexpr auto EN_SETFOCUS = 0x0100;
inline constexpr auto EN_KILLFOCUS = 0x0200;
inline constexpr auto EN_CHANGE = 0x0300;
inline constexpr auto EN_UPDATE = 0x0400;
inline constexpr auto EN_ERRSPACE = 0x0500;
inline constexpr auto EN_MAXTEXT = 0x0501;
inline constexpr auto EN_HSCROLL = 0x0601;
inline constexpr auto EN_VSCROLL = 0x0602;

inline constexpr auto EM_GETSEL = 0x00B0;
inline constexpr auto EM_SETSEL = 0x00B1;
inline constexpr auto EM_GETRECT = 0x00B2;
inline constexpr auto EM_SCROLL = 0x00B5;
inline constexpr auto EM_LINESCROLL = 0x00B6;
inline constexpr auto EM_SCROLLCARET = 0x00B7;
inline constexpr auto EM_GETMODIFY = 0x00B8;
inline constexpr auto EM_SETMODIFY = 0x00B9;
inline constexpr auto EM_GETLINECOUNT = 0x00BA;
inline constexpr auto EM_LINEINDEX = 0x00BB;
inline constexpr auto EM_LINELENGTH = 0x00C1;
inline constexpr auto EM_REPLACESEL = 0x00C2;
inline constexpr auto EM_GETLINE = 0x00C4;
inline constexpr auto EM_LIMITTEXT = 0x00C5;
inline constexpr auto EM_SETLIMITTEXT = 0x00C5;
inline constexpr auto EM_CANUNDO = 0x00C6;
inline constexpr auto EM_UNDO = 0x00C7;
inline constexpr auto EM_LINEFROMCHAR = 0x00C9;
inline constexpr auto EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr auto EM_SETREADONLY = 0x00CF;
inline constexpr auto EM_GETLIMITTEXT = 0x00D5;
inline constexpr auto EM_POSFROMCHAR = 0x00D6;
inline constexpr auto EM_CHARFROMPOS = 0x00D7;

// ---- Combo boxes
inline constexpr auto CBS_SIMPLE = 0x0001L;
inline constexpr auto CBS_DROPDOWN = 0x0002L;
inline constexpr auto CBS_DROPDOWNLIST = 0x0003L;
inline constexpr auto CBS_OWNERDRAWFIXED = 0x0010L;
inline constexpr auto CBS_AUTOHSCROLL = 0x0040L;
inline constexpr auto CBS_SORT = 0x0100L;
inline constexpr auto CBS_HASSTRINGS = 0x0200L;
inline constexpr auto CBS_NOINTEGRALHEIGHT = 0x0400L;
inline constexpr auto CBS_DISABLENOSCROLL = 0x0800L;

inline constexpr auto CB_ERR = (-1);
inline constexpr auto CB_ERRSPACE = (-2);
inline constexpr auto CB_GETEDITSEL = 0x0140;
inline constexpr auto CB_LIMITTEXT = 0x0141;
inline constexpr auto CB_SETEDITSEL = 0x0142;
inline constexpr auto CB_ADDSTRING = 0x0143;
inline constexpr auto CB_DELETESTRING = 0x0144;
inline constexpr auto CB_GETCOUNT = 0x0146;
inline constexpr auto CB_GETCURSEL = 0x0147;
inline constexpr auto CB_GETLBTEXT = 0x0148;
inline constexpr auto CB_GETLBTEXTLEN = 0x0149;
inline constexpr auto CB_INSERTSTRING = 0x014A;
inline constexpr auto CB_RESETCONTENT = 0x014B;
inline constexpr auto CB_FINDSTRING = 0x014C;
inline constexpr auto CB_SELECTSTRING = 0x014D;
inline constexpr auto CB_SETCURSEL = 0x014E;
inline constexpr auto CB_SHOWDROPDOWN = 0x014F;
inline constexpr auto CB_GETITEMDATA = 0x0150;
inline constexpr auto CB_SETITEMDATA = 0x0151;
inline constexpr auto CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr auto CB_SETITEMHEIGHT = 0x0153;
inline constexpr auto CB_GETITEMHEIGHT = 0x0154;
inline constexpr auto CB_FINDSTRINGEXACT = 0x0158;
inline constexpr auto CB_GETDROPPEDSTATE = 0x0157;

inline constexpr auto CBN_ERRSPACE = (-1);
inline constexpr auto CBN_SELCHANGE = 1;
inline constexpr auto CBN_DBLCLK = 2;
inline constexpr auto CBN_SETFOCUS = 3;
inline constexpr auto CBN_KILLFOCUS = 4;
inline constexpr auto CBN_EDITCHANGE = 5;
inline constexpr auto CBN_EDITUPDATE = 6;
inline constexpr auto CBN_DROPDOWN = 7;
inline constexpr auto CBN_CLOSEUP = 8;
inline constexpr auto CBN_SELENDOK = 9;
inline constexpr auto CBN_SELENDCANCEL = 10;

// ---- Scroll bars
inline constexpr auto SB_HORZ = 0;
inline constexpr auto SB_VERT = 1;
inline constexpr auto SB_CTL = 2;
inline constexpr auto SB_BOTH = 3;
inline constexpr auto SB_LINEUP = 0;
inline constexpr auto SB_LINELEFT = 0;
inline constexpr auto SB_LINEDOWN = 1;
inline constexpr auto SB_LINERIGHT = 1;
inline constexpr auto SB_PAGEUP = 2;
inline constexpr auto SB_PAGELEFT = 2;
inline constexpr auto SB_PAGEDOWN = 3;
inline constexpr auto SB_PAGERIGHT = 3;
inline constexpr auto SB_THUMBPOSITION = 4;
inline constexpr auto SB_THUMBTRACK = 5;
inline constexpr auto SB_TOP = 6;
inline constexpr auto SB_LEFT = 6;
inline constexpr auto SB_BOTTOM = 7;
inline constexpr auto SB_RIGHT = 7;
inline constexpr auto SB_ENDSCROLL = 8;
inline constexpr auto SBS_HORZ = 0x0000L;
inline constexpr auto SBS_VERT = 0x0001L;
inline constexpr auto SIF_RANGE = 0x0001;
inline constexpr auto SIF_PAGE = 0x0002;
inline constexpr auto SIF_POS = 0x0004;
inline constexpr auto SIF_DISABLENOSCROLL = 0x0008;
inline constexpr auto SIF_TRACKPOS = 0x0010;
inline constexpr auto SIF_ALL = (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS);
inline constexpr auto ESB_ENABLE_BOTH = 0x0000;
inline constexpr auto ESB_DISABLE_BOTH = 0x0003;
inline constexpr auto SBM_SETPOS = 0x00E0;
inline constexpr auto SBM_GETPOS = 0x00E1;
inline constexpr auto SBM_SETRANGE = 0x00E2;
inline constexpr auto SBM_GETRANGE = 0x00E3;
inline constexpr auto SBM_ENABLE_ARROWS = 0x00E4;
inline constexpr auto SBM_SETSCROLLINFO = 0x00E9;
inline constexpr auto SBM_GETSCROLLINFO = 0x00EA;
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;

// ---- Drawing helpers
inline constexpr auto BDR_RAISEDOUTER = 0x0001;
inline constexpr auto BDR_SUNKENOUTER = 0x0002;
inline constexpr auto BDR_RAISEDINNER = 0x0004;
inline constexpr auto BDR_SUNKENINNER = 0x0008;
inline constexpr auto BDR_OUTER = 0x0003;
inline constexpr auto BDR_INNER = 0x000C;
inline constexpr auto BDR_RAISED = 0x0005;
inline constexpr auto BDR_SUNKEN = 0x000A;
inline constexpr auto EDGE_RAISED = (BDR_RAISEDOUTER | BDR_RAISEDINNER);
inline constexpr auto EDGE_SUNKEN = (BDR_SUNKENOUTER | BDR_SUNKENINNER);
inline constexpr auto EDGE_ETCHED = (BDR_SUNKENOUTER | BDR_RAISEDINNER);
inline constexpr auto EDGE_BUMP = (BDR_RAISEDOUTER | BDR_SUNKENINNER);
inline constexpr auto BF_LEFT = 0x0001;
inline constexpr auto BF_TOP = 0x0002;
inline constexpr auto BF_RIGHT = 0x0004;
inline constexpr auto BF_BOTTOM = 0x0008;
inline constexpr auto BF_TOPLEFT = (BF_TOP | BF_LEFT);
inline constexpr auto BF_TOPRIGHT = (BF_TOP | BF_RIGHT);
inline constexpr auto BF_BOTTOMLEFT = (BF_BOTTOM | BF_LEFT);
inline constexpr auto BF_BOTTOMRIGHT = (BF_BOTTOM | BF_RIGHT);
inline constexpr auto BF_RECT = (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM);
inline constexpr auto BF_MIDDLE = 0x0800;
inline constexpr auto BF_SOFT = 0x1000;
inline constexpr auto BF_ADJUST = 0x2000;
inline constexpr auto BF_FLAT = 0x4000;
inline constexpr auto BF_MONO = 0x8000;

inline constexpr auto DFC_CAPTION = 1;
inline constexpr auto DFC_MENU = 2;
inline constexpr auto DFC_SCROLL = 3;
inline constexpr auto DFC_BUTTON = 4;
inline constexpr auto DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr auto DFCS_CAPTIONMIN = 0x0001;
inline constexpr auto DFCS_CAPTIONMAX = 0x0002;
inline constexpr auto DFCS_CAPTIONRESTORE = 0x0003;
inline constexpr auto DFCS_SCROLLUP = 0x0000;
inline constexpr auto DFCS_SCROLLDOWN = 0x0001;
inline constexpr auto DFCS_SCROLLLEFT = 0x0002;
inline constexpr auto DFCS_SCROLLRIGHT = 0x0003;
inline constexpr auto DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr auto DFCS_BUTTONCHECK = 0x0000;
inline constexpr auto DFCS_BUTTONRADIOIMAGE = 0x0001;
inline constexpr auto DFCS_BUTTONRADIOMASK = 0x0002;
inline constexpr auto DFCS_BUTTONRADIO = 0x0004;
inline constexpr auto DFCS_BUTTON3STATE = 0x0008;
inline constexpr auto DFCS_BUTTONPUSH = 0x0010;
inline constexpr auto DFCS_INACTIVE = 0x0100;
inline constexpr auto DFCS_PUSHED = 0x0200;
inline constexpr auto DFCS_CHECKED = 0x0400;
inline constexpr auto DFCS_FLAT = 0x4000;
inline constexpr auto DFCS_MONO = 0x8000;

OMBREX_WIN32_END
