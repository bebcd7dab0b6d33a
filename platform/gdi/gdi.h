// The drawing layer: device contexts, bitmaps, blits, pens, brushes, regions, fonts and text,
// icons, image lists, system colours and metrics. Software drawing into memory surfaces.
//
// Threads: separate objects may be used on separate threads at once. A DC, a bitmap, a font or
// any other object a thread creates belongs to one thread at a time; stock objects, realised
// fonts and their glyphs, and the handle table are shared and guarded. Settings (pixels per
// inch, screen size) are set before drawing starts, not while other threads draw.
#pragma once

#include <string>

#include "platform/gdi/win_types.h"

// ---------------------------------------------------------------------------------------------
// Limits and settings of the layer.

// No surface is larger than this on either side, nor larger than this many bytes.
constexpr int kMaxSurfaceSide = 16384;
constexpr long long kMaxSurfaceBytes = 1LL << 28;
// Coordinates handed to the layer are clamped to this range before any arithmetic.
constexpr int kMaxCoordinate = 1 << 24;
// Pens are at most this wide; wider requests get this width.
constexpr int kMaxPenWidth = 4096;

namespace ombrex {
// Pixels per inch reported by GetDeviceCaps(LOGPIXELSX/LOGPIXELSY); default 96.
void SetScreenDpi(int dpi);
int GetScreenDpi();
// Pixels per inch of one device context, for drawing at a resolution of its own (an embedded
// label on a HiDPI surface); 0 goes back to the screen's. Returns FALSE for a bad handle.
BOOL SetDcDpi(HDC hdc, int dpi);
// Screen size reported by GetSystemMetrics(SM_CXSCREEN/SM_CYSCREEN) and HORZRES/VERTRES.
void SetScreenSize(int cx, int cy);
}  // namespace ombrex

// ---------------------------------------------------------------------------------------------
// Objects

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

HGDIOBJ GetStockObject(int i);
BOOL DeleteObject(HGDIOBJ h);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
DWORD GetObjectType(HGDIOBJ h);
int GetObject(HGDIOBJ h, int cb, void* out);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// ---------------------------------------------------------------------------------------------
// Device contexts

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);

#define TRANSPARENT 1
#define OPAQUE 2

COLORREF SetTextColor(HDC hdc, COLORREF cr);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF cr);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

#define R2_BLACK 1
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_COPYPEN 13
#define R2_WHITE 16
int SetROP2(HDC hdc, int rop2);
int GetROP2(HDC hdc);

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC hdc, POINT* out);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);

#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define RASTERCAPS 38
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define RC_BITBLT 1
#define RC_BANDING 2
#define RC_SCALING 4
#define RC_BITMAP64 8
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000
int GetDeviceCaps(HDC hdc, int index);

COLORREF GetPixel(HDC hdc, int x, int y);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF cr);
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF cr);

// ---------------------------------------------------------------------------------------------
// Bitmaps

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bitsPerPixel, const void* bits);
// A DIB section of 1, 4, 8, 24 or 32 bits per pixel; a negative biHeight is top-down. The bits
// stay where *bits points for the section's life. The colour table follows the header.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
int GetDIBits(HDC hdc, HBITMAP bmp, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
              UINT usage);
int SetDIBits(HDC hdc, HBITMAP bmp, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage);
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colours);
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colours);

// ---------------------------------------------------------------------------------------------
// Blits

#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                DWORD rop);
BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop);

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
int SetStretchBltMode(HDC hdc, int mode);

// Blends a 32-bit source with per-pixel alpha (premultiplied, as AC_SRC_ALPHA) over dst.
struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01
BOOL AlphaBlend(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                BLENDFUNCTION fn);

// ---------------------------------------------------------------------------------------------
// Pens, brushes and shapes

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

HPEN CreatePen(int style, int width, COLORREF cr);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF cr);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HBRUSH CreatePatternBrush(HBITMAP bmp);
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5
// Hatch lines in the brush colour; between them the background colour when the mode is OPAQUE.
HBRUSH CreateHatchBrush(int hatch, COLORREF cr);

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL GetCurrentPositionEx(HDC hdc, POINT* out);
BOOL Polyline(HDC hdc, const POINT* pts, int count);
int FillRect(HDC hdc, const RECT* rc, HBRUSH br);
int FrameRect(HDC hdc, const RECT* rc, HBRUSH br);
BOOL InvertRect(HDC hdc, const RECT* rc);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL Polygon(HDC hdc, const POINT* pts, int count);

// ---------------------------------------------------------------------------------------------
// Regions

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rc);
int GetRgnBox(HRGN rgn, RECT* rc);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH br);
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH br, int w, int h);
BOOL PaintRgn(HDC hdc, HRGN rgn);
// Takes a copy of rgn, in device coordinates; NULL removes the clip.
int SelectClipRgn(HDC hdc, HRGN rgn);
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// 1 and a copy of the clip in rgn when there is one; 0 when none; -1 on error.
int GetClipRgn(HDC hdc, HRGN rgn);
int GetClipBox(HDC hdc, RECT* rc);

// ---------------------------------------------------------------------------------------------
// Fonts and text

#define LF_FACESIZE 32

struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTA = LOGFONT;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRICA = TEXTMETRIC;

HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
int GetTextFace(HDC hdc, int count, LPSTR face);
// Text is bytes of code page 1252.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size);
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int* fit, int* dx,
                          SIZE* size);
BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count,
                const int* dx);

// The extra pixels spread over the break characters of the runs that follow; (0, 0) resets.
BOOL SetTextJustification(HDC hdc, int extra, int count);

#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_UPDATECP 1
#define TA_NOUPDATECP 0
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000
#define DT_HIDEPREFIX 0x00100000
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rc, UINT format);

// Code page 1252: the Unicode code point of a byte, and case conversion of bytes in place.
namespace ombrex {
char32_t Cp1252ToUnicode(unsigned char c);
// The byte for a code point, or 0 when the code page has none.
unsigned char UnicodeToCp1252(char32_t u);
}  // namespace ombrex
DWORD CharUpperBuff(LPSTR text, DWORD count);
DWORD CharLowerBuff(LPSTR text, DWORD count);
LPSTR CharUpper(LPSTR text);
LPSTR CharLower(LPSTR text);
BOOL IsCharAlpha(CHAR c);
BOOL IsCharUpper(CHAR c);
BOOL IsCharLower(CHAR c);

// ---------------------------------------------------------------------------------------------
// Unicode text: UTF-8 (and UTF-32 through the W forms) shaped with the selected font, every
// character drawn by the first installed face in the font's fallback order that has it, colour
// emoji included. The byte functions above stay code page 1252.

#define CP_ACP 0
#define CP_UTF8 65001

namespace ombrex {
// Decodes the character at s (n bytes left, n > 0) and sets *pnUsed to its length. An invalid or
// overlong sequence, a surrogate or a value past U+10FFFF gives U+FFFD and uses the bytes of its
// longest ill-formed start (at least one), so no valid sequence after it is ever swallowed.
char32_t DecodeUtf8(const char* s, size_t n, size_t* pnUsed);
// Appends the UTF-8 form of c (U+FFFD for a surrogate or a value past U+10FFFF).
void AppendUtf8(std::string& s, char32_t c);
// The text with every ill-formed sequence replaced by U+FFFD, as DecodeUtf8 reads it.
std::string SanitiseUtf8(const std::string& s);
// Code page 1252 bytes as UTF-8, and back: `missing` stands for a character the code page
// lacks (dropped when 0).
std::string Cp1252ToUtf8(const std::string& s);
std::string Cp1252FromUtf8(const std::string& s, char missing = '?');
}  // namespace ombrex

// Width and height of UTF-8 text as TextOutUtf8 draws it, with the DC's justification (extra
// pixels over U+0020 spaces, as for byte text).
BOOL GetTextExtentPointUtf8(HDC hdc, LPCSTR text, int count, SIZE* size);
// Draws UTF-8 text with the DC's font, colours, background mode and text alignment; shaped, in
// visual order for right-to-left scripts, and consuming the justification it used.
BOOL TextOutUtf8(HDC hdc, int x, int y, LPCSTR text, int count);
// The clusters of UTF-8 text (characters that shape as one, never split by breaking or hit
// tests), in logical order: cluster i ends at byte pnEnds[i] and the text up to its end is
// pnExtents[i] pixels wide (either may be null). Returns the number of clusters, at most nMax.
int GetTextClustersUtf8(HDC hdc, LPCSTR text, int count, int* pnEnds, int* pnExtents, int nMax);
// UTF-32 forms (wchar_t is 32 bits here).
BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size);
BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count);

// ---------------------------------------------------------------------------------------------
// Icons and image lists

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

BOOL GetIconInfo(HICON icon, ICONINFO* info);
namespace ombrex {
// The size of an icon's images, without the copies of its bitmaps that GetIconInfo makes;
// false (and 0 x 0) for a handle that is no icon or an icon GetIconInfo cannot answer for.
bool GetIconExtent(HICON icon, SIZE* size);
}  // namespace ombrex
HICON CreateIconIndirect(const ICONINFO* info);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags);

#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR16 0x0010
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#define ILD_MASK 0x0010
#define CLR_DEFAULT_IL 0xFF000000
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bmp, COLORREF mask);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
void InitCommonControls();

// ---------------------------------------------------------------------------------------------
// System colours and metrics

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHIGHLIGHT 20
#define COLOR_3DHILIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30

DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXFIXEDFRAME 7
#define SM_CYFIXEDFRAME 8
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CYSMCAPTION 51
#define SM_CXMENUCHECK 71
#define SM_CYMENUCHECK 72
#define SM_CXDRAG 68
#define SM_CYDRAG 69
int GetSystemMetrics(int index);

// ---------------------------------------------------------------------------------------------
// PNG output of any bitmap or DC surface (the DC's selected bitmap or window surface).

// Every depth is written as 8-bit RGB; with withAlpha a 32-bit surface keeps its alpha byte
// (drawing leaves it 0, so only surfaces filled with real alpha want it).
namespace ombrex {
bool WriteBitmapPng(HBITMAP bmp, const std::string& path, bool withAlpha = false);
// A memory DC writes its selected bitmap; a window DC the part of its window's surface it covers.
bool WriteDcPng(HDC hdc, const std::string& path, bool withAlpha = false);
}  // namespace ombrex
