// SPDX-License-Identifier: MIT
// The drawing layer: device contexts, bitmaps, blits, pens, brushes, regions, fonts and text,
// icons, image lists, system colours and metrics. Software drawing into memory surfaces.
//
// Threads: separate objects may be used on separate threads at once. A DC, a bitmap, a font or
// any other object a thread creates belongs to one thread at a time; stock objects, realised
// fonts and their glyphs, and the handle table are shared and guarded. Settings (pixels per
// inch, screen size) are set before drawing starts, not while other threads draw.
//
// Every function has the name, arguments and results its Win32 namesake has; what they share:
// - Units: coordinates and sizes are logical units of the DC (pixels, moved by the viewport
//   origin), clamped to +-kMaxCoordinate before any arithmetic; colours are COLORREF
//   0x00BBGGRR; font heights follow LOGFONT (> 0 cell height, < 0 em height, in pixels).
// - Errors: a null, stale, foreign or wrong-kind handle, a null pointer or a size past the
//   layer's limits makes the call fail the way its namesake fails (0, FALSE, NULL,
//   CLR_INVALID, ERROR for region results) and draw or change nothing. Nothing throws and
//   nothing is logged.
// - Ownership: objects a caller creates are the caller's to delete; stock objects ignore
//   DeleteObject; DeleteObject of an object still selected into a DC fails (FALSE).
#pragma once

#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/base/text_codecs.h>
#include <ombrex/platform/base/win_types.h>

OMBREX_WIN32_BEGIN

// ---------------------------------------------------------------------------------------------
// Limits and settings of the layer.

// No surface is larger than this on either side, nor larger than this many bytes.
constexpr int kMaxSurfaceSide = 16384;
constexpr long long kMaxSurfaceBytes = 1LL << 28;
// Coordinates handed to the layer are clamped to this range before any arithmetic.
constexpr int kMaxCoordinate = 1 << 24;
// Pens are at most this wide; wider requests get this width.
constexpr int kMaxPenWidth = 4096;

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// Pixels per inch reported by GetDeviceCaps(LOGPIXELSX/LOGPIXELSY); default 96.
void SetScreenDpi(int dpi);
// The pixels per inch set by SetScreenDpi (96 unless set).
int GetScreenDpi();
// The desktop's text settings from its X resource database ("Xft.hintstyle:\thintslight" lines:
// Xft.antialias, hinting, hintstyle, rgba, lcdfilter, autohint, embolden), for fonts realised
// from now on. They count where fontconfig's configuration sets nothing for a font; null
// forgets them.
void SetDesktopTextResources(const char* resources);
// Pixels per inch of one device context, for drawing at a resolution of its own (an embedded
// label on a HiDPI surface); 0 goes back to the screen's. Returns FALSE for a bad handle.
BOOL SetDcDpi(HDC hdc, int dpi);
// Screen size reported by GetSystemMetrics(SM_CXSCREEN/SM_CYSCREEN) and HORZRES/VERTRES.
void SetScreenSize(int cx, int cy);
OMBREX_VISIBLE_END
}  // namespace ombrex

OMBREX_WIN32_BEGIN

// ---------------------------------------------------------------------------------------------
// Objects

inline constexpr auto OBJ_PEN = 1;
inline constexpr auto OBJ_BRUSH = 2;
inline constexpr auto OBJ_DC = 3;
inline constexpr auto OBJ_PAL = 5;
inline constexpr auto OBJ_FONT = 6;
inline constexpr auto OBJ_BITMAP = 7;
inline constexpr auto OBJ_REGION = 8;
inline constexpr auto OBJ_MEMDC = 10;

inline constexpr auto WHITE_BRUSH = 0;
inline constexpr auto LTGRAY_BRUSH = 1;
inline constexpr auto GRAY_BRUSH = 2;
inline constexpr auto DKGRAY_BRUSH = 3;
inline constexpr auto BLACK_BRUSH = 4;
inline constexpr auto NULL_BRUSH = 5;
inline constexpr auto HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr auto WHITE_PEN = 6;
inline constexpr auto BLACK_PEN = 7;
inline constexpr auto NULL_PEN = 8;
inline constexpr auto OEM_FIXED_FONT = 10;
inline constexpr auto ANSI_FIXED_FONT = 11;
inline constexpr auto ANSI_VAR_FONT = 12;
inline constexpr auto SYSTEM_FONT = 13;
inline constexpr auto DEVICE_DEFAULT_FONT = 14;
inline constexpr auto SYSTEM_FIXED_FONT = 16;
inline constexpr auto DEFAULT_GUI_FONT = 17;

// The shared stock object of that index (never deleted, ignores DeleteObject); NULL for an
// index with no stock object.
HGDIOBJ GetStockObject(int i);
// Frees a pen, brush, font, bitmap, region or palette. FALSE for a bad handle or an object still
// selected into a DC; TRUE and nothing done for a stock object.
BOOL DeleteObject(HGDIOBJ h);
// Selects a pen, brush, font or bitmap into the DC and returns the one it replaces (still the
// caller's); for a region it sets the clip to a copy and returns the region type. NULL or ERROR
// on failure (a bitmap already selected into another DC included).
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// The OBJ_* kind of a handle; 0 for a bad handle.
DWORD GetObjectType(HGDIOBJ h);
// Copies at most cb bytes of the object's LOGPEN, LOGBRUSH, LOGFONT, BITMAP or DIBSECTION to out;
// with out NULL, returns the size needed. Returns the bytes copied, 0 for a bad handle.
int GetObject(HGDIOBJ h, int cb, void* out);
// The pen, brush, font or bitmap selected into the DC (not a new reference); NULL for a bad DC or
// type.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// ---------------------------------------------------------------------------------------------
// Device contexts

// A memory DC with a 1 x 1 monochrome bitmap selected and default state; the argument is ignored.
// The caller frees it with DeleteDC; NULL when the handle table is full.
HDC CreateCompatibleDC(HDC hdc);
// Frees a DC; the objects still selected stay their owners'. FALSE for a bad handle.
BOOL DeleteDC(HDC hdc);
// Pushes the DC's state (selections, colours, modes, origins, clip) and returns its level
// (1, 2, ...); 0 for a bad DC.
int SaveDC(HDC hdc);
// Returns to a saved level (negative: relative to the newest) and drops the levels above it;
// FALSE for a bad DC or level.
BOOL RestoreDC(HDC hdc, int saved);

inline constexpr auto TRANSPARENT = 1;
inline constexpr auto OPAQUE = 2;

// Sets the text colour and returns the previous one; CLR_INVALID for a bad DC.
COLORREF SetTextColor(HDC hdc, COLORREF cr);
// The DC's text colour; CLR_INVALID for a bad DC.
COLORREF GetTextColor(HDC hdc);
// Sets the background colour (OPAQUE text, hatch gaps, monochrome conversions) and returns the
// previous one; CLR_INVALID for a bad DC.
COLORREF SetBkColor(HDC hdc, COLORREF cr);
// The DC's background colour; CLR_INVALID for a bad DC.
COLORREF GetBkColor(HDC hdc);
// Sets TRANSPARENT or OPAQUE and returns the previous mode; 0 for a bad DC or mode.
int SetBkMode(HDC hdc, int mode);
// The DC's background mode; 0 for a bad DC.
int GetBkMode(HDC hdc);

inline constexpr auto R2_BLACK = 1;
inline constexpr auto R2_NOT = 6;
inline constexpr auto R2_XORPEN = 7;
inline constexpr auto R2_COPYPEN = 13;
inline constexpr auto R2_WHITE = 16;
// Sets the mix of pens and brushes with the destination (R2_*) and returns the previous one; 0
// for a bad DC or mode.
int SetROP2(HDC hdc, int rop2);
// The DC's mix mode; 0 for a bad DC.
int GetROP2(HDC hdc);

// Sets the device point that logical (0, 0) maps to, in pixels; the old origin goes to *old when
// it is not null. FALSE for a bad DC.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
// The viewport origin in pixels; FALSE for a bad DC or a null out.
BOOL GetViewportOrgEx(HDC hdc, POINT* out);
// Moves the viewport origin by (dx, dy) pixels; the old origin goes to *old. FALSE for a bad DC.
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
// Sets where pattern and hatch brushes start, in device pixels; FALSE for a bad DC.
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);

inline constexpr auto HORZRES = 8;
inline constexpr auto VERTRES = 10;
inline constexpr auto BITSPIXEL = 12;
inline constexpr auto PLANES = 14;
inline constexpr auto NUMCOLORS = 24;
inline constexpr auto RASTERCAPS = 38;
inline constexpr auto LOGPIXELSX = 88;
inline constexpr auto LOGPIXELSY = 90;
inline constexpr auto SIZEPALETTE = 104;
inline constexpr auto RC_BITBLT = 1;
inline constexpr auto RC_BANDING = 2;
inline constexpr auto RC_SCALING = 4;
inline constexpr auto RC_BITMAP64 = 8;
inline constexpr auto RC_DI_BITMAP = 0x0080;
inline constexpr auto RC_PALETTE = 0x0100;
inline constexpr auto RC_DIBTODEV = 0x0200;
inline constexpr auto RC_STRETCHBLT = 0x0800;
inline constexpr auto RC_STRETCHDIB = 0x2000;
// A capability of the DC: pixels per inch, surface size in pixels, 32 bits per pixel, RC_* flags;
// 0 for a bad DC or an unknown index.
int GetDeviceCaps(HDC hdc, int index);

// The colour at a logical point; CLR_INVALID for a bad DC or a point outside the surface or clip.
COLORREF GetPixel(HDC hdc, int x, int y);
// Sets one pixel and returns the colour actually stored (nearest the surface has); CLR_INVALID
// for a bad DC or a point outside the surface or clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF cr);
// SetPixel without the stored colour: FALSE where SetPixel gives CLR_INVALID.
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

inline constexpr auto BI_RGB = 0;
inline constexpr auto BI_RLE8 = 1;
inline constexpr auto BI_RLE4 = 2;
inline constexpr auto BI_BITFIELDS = 3;
inline constexpr auto DIB_RGB_COLORS = 0;
inline constexpr auto DIB_PAL_COLORS = 1;

// A 32-bit bitmap of cx x cy pixels, filled black, whatever the DC; NULL for an empty size or one
// past the layer's limits. The caller deletes it.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// A 1- or 32-bit bitmap of cx x cy pixels, filled from bits (rows padded to 2 bytes) when not
// null; NULL for other depths, planes != 1 or a size past the limits. The caller deletes it.
HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bitsPerPixel, const void* bits);
// A DIB section of 1, 4, 8, 24 or 32 bits per pixel; a negative biHeight is top-down. The bits
// stay where *bits points for the section's life. The colour table follows the header.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// Copies rows [start, start + lines) as the DIB format bmi asks, bottom-up unless biHeight < 0;
// with biBitCount 0 (or bits null) fills in bmi's header only. Returns the rows copied, 0 on error.
int GetDIBits(HDC hdc, HBITMAP bmp, UINT start, UINT lines, void* bits, BITMAPINFO* bmi,
              UINT usage);
// Sets the bitmap's rows [start, start + lines) from DIB bits described by bmi, converting depth;
// returns the rows set, 0 on error.
int SetDIBits(HDC hdc, HBITMAP bmp, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage);
// Copies entries of the colour table of the DIB section selected into the DC; returns how many,
// 0 when none is selected or it has more than 8 bits per pixel.
UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colours);
// Sets entries of the selected DIB section's colour table; returns how many were set, 0 as for
// GetDIBColorTable.
UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colours);

// ---------------------------------------------------------------------------------------------
// Blits

inline constexpr auto SRCCOPY = 0x00CC0020;
inline constexpr auto SRCPAINT = 0x00EE0086;
inline constexpr auto SRCAND = 0x008800C6;
inline constexpr auto SRCINVERT = 0x00660046;
inline constexpr auto SRCERASE = 0x00440328;
inline constexpr auto NOTSRCCOPY = 0x00330008;
inline constexpr auto NOTSRCERASE = 0x001100A6;
inline constexpr auto MERGECOPY = 0x00C000CA;
inline constexpr auto MERGEPAINT = 0x00BB0226;
inline constexpr auto PATCOPY = 0x00F00021;
inline constexpr auto PATPAINT = 0x00FB0A09;
inline constexpr auto PATINVERT = 0x005A0049;
inline constexpr auto DSTINVERT = 0x00550009;
inline constexpr auto BLACKNESS = 0x00000042;
inline constexpr auto WHITENESS = 0x00FF0062;

// Copies a cx x cy block from src at (sx, sy) to dst at (x, y) with a raster operation; src may be
// NULL for operations that use none. Clipped to dst's clip; FALSE for a bad DC or operation.
BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
// BitBlt that scales the scx x scy source block to cx x cy (negative sizes mirror), by the DC's
// stretch mode; FALSE as BitBlt.
BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                DWORD rop);
// Fills a block with the selected brush and a raster operation that uses no source; FALSE for a
// bad DC or an operation that needs a source.
BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop);

inline constexpr auto BLACKONWHITE = 1;
inline constexpr auto WHITEONBLACK = 2;
inline constexpr auto COLORONCOLOR = 3;
inline constexpr auto HALFTONE = 4;
// Sets how StretchBlt shrinks (BLACKONWHITE ... HALFTONE) and returns the previous mode; 0 for a
// bad DC or mode.
int SetStretchBltMode(HDC hdc, int mode);

// Blends a 32-bit source with per-pixel alpha (premultiplied, as AC_SRC_ALPHA) over dst.
struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
};
inline constexpr auto AC_SRC_OVER = 0x00;
inline constexpr auto AC_SRC_ALPHA = 0x01;
// Blends the scx x scy source block, scaled to cx x cy, over dst by SourceConstantAlpha and, with
// AC_SRC_ALPHA, by its premultiplied alpha. FALSE for a bad DC, a negative size or another op.
BOOL AlphaBlend(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                BLENDFUNCTION fn);

// ---------------------------------------------------------------------------------------------
// Pens, brushes and shapes

inline constexpr auto PS_SOLID = 0;
inline constexpr auto PS_DASH = 1;
inline constexpr auto PS_DOT = 2;
inline constexpr auto PS_DASHDOT = 3;
inline constexpr auto PS_DASHDOTDOT = 4;
inline constexpr auto PS_NULL = 5;
inline constexpr auto PS_INSIDEFRAME = 6;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

inline constexpr auto BS_SOLID = 0;
inline constexpr auto BS_NULL = 1;
inline constexpr auto BS_HOLLOW = BS_NULL;
inline constexpr auto BS_HATCHED = 2;
inline constexpr auto BS_PATTERN = 3;

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

// A pen of a PS_* style, width in logical units (0 and 1 are one pixel, wider is clamped to
// kMaxPenWidth); NULL for an unknown style. The caller deletes it.
HPEN CreatePen(int style, int width, COLORREF cr);
// CreatePen from a LOGPEN (its lopnWidth.x is the width); NULL for a null pointer.
HPEN CreatePenIndirect(const LOGPEN* lp);
// A brush of one colour; the caller deletes it. NULL only when the handle table is full.
HBRUSH CreateSolidBrush(COLORREF cr);
// A solid, null, hatched or pattern brush from a LOGBRUSH; NULL for a null pointer or other style.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
// A brush tiled with a copy of the bitmap (the bitmap stays the caller's); NULL for a bad bitmap.
HBRUSH CreatePatternBrush(HBITMAP bmp);
inline constexpr auto HS_HORIZONTAL = 0;
inline constexpr auto HS_VERTICAL = 1;
inline constexpr auto HS_FDIAGONAL = 2;
inline constexpr auto HS_BDIAGONAL = 3;
inline constexpr auto HS_CROSS = 4;
inline constexpr auto HS_DIAGCROSS = 5;
// Hatch lines in the brush colour; between them the background colour when the mode is OPAQUE.
HBRUSH CreateHatchBrush(int hatch, COLORREF cr);

// Sets the current position in logical units; the old one goes to *old. FALSE for a bad DC.
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
// Draws with the pen from the current position to (x, y), leaving out the end point, and moves
// there; FALSE for a bad DC.
BOOL LineTo(HDC hdc, int x, int y);
// The current position in logical units; FALSE for a bad DC or a null out.
BOOL GetCurrentPositionEx(HDC hdc, POINT* out);
// Draws connected lines through count points with the pen (the current position is not used);
// FALSE for a bad DC, null points or count < 2.
BOOL Polyline(HDC hdc, const POINT* pts, int count);
// Fills the rectangle (right and bottom excluded) with br, or a system colour given as index + 1;
// the DC's brush is not used. 0 on error.
int FillRect(HDC hdc, const RECT* rc, HBRUSH br);
// Draws a one-pixel border inside the rectangle with br; 0 on error.
int FrameRect(HDC hdc, const RECT* rc, HBRUSH br);
// Inverts the colours of the pixels of the rectangle; FALSE on error.
BOOL InvertRect(HDC hdc, const RECT* rc);
// Outlines with the pen and fills with the brush a rectangle (right and bottom excluded); FALSE for
// a bad DC.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Rectangle with corners rounded by an ellipse ew x eh in logical units; FALSE for a bad DC.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh);
// The ellipse within the bounding rectangle, outlined with the pen and filled with the brush;
// FALSE for a bad DC.
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
// Outlines and fills (alternate rule) the closed polygon through count points; FALSE for a bad DC,
// null points or count < 2.
BOOL Polygon(HDC hdc, const POINT* pts, int count);

// ---------------------------------------------------------------------------------------------
// Regions

inline constexpr auto ERROR = 0;
inline constexpr auto NULLREGION = 1;
inline constexpr auto SIMPLEREGION = 2;
inline constexpr auto COMPLEXREGION = 3;
inline constexpr auto RGN_AND = 1;
inline constexpr auto RGN_OR = 2;
inline constexpr auto RGN_XOR = 3;
inline constexpr auto RGN_DIFF = 4;
inline constexpr auto RGN_COPY = 5;

// A rectangular region (right and bottom excluded, corners in any order); the caller deletes it.
// NULL only when the handle table is full.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
// CreateRectRgn from a RECT; NULL for a null pointer.
HRGN CreateRectRgnIndirect(const RECT* rc);
// A rectangle with corners rounded by an ellipse ew x eh; the caller deletes it.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh);
// The pixels of the ellipse within the bounding rectangle; the caller deletes it.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// Sets dst to a op b (RGN_AND, OR, XOR, DIFF; COPY takes a alone); dst may be a or b. Returns
// the resulting region type, ERROR for a bad handle or mode.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
// Moves the region by (dx, dy); returns its type, ERROR for a bad handle.
int OffsetRgn(HRGN rgn, int dx, int dy);
// Makes the region the rectangle; FALSE for a bad handle.
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// Whether the point lies in the region; FALSE also for a bad handle.
BOOL PtInRegion(HRGN rgn, int x, int y);
// Whether any pixel of the rectangle lies in the region; FALSE also for a bad handle.
BOOL RectInRegion(HRGN rgn, const RECT* rc);
// The region's bounding rectangle in *rc; returns its type, ERROR for a bad handle or null rc.
int GetRgnBox(HRGN rgn, RECT* rc);
// Whether two regions hold the same pixels; FALSE also for a bad handle.
BOOL EqualRgn(HRGN a, HRGN b);
// Fills the region (logical units) with br or a system colour index + 1; FALSE on a bad handle.
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH br);
// Paints a border w x h pixels wide inside the region's edges with br; FALSE on a bad handle.
BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH br, int w, int h);
// FillRgn with the DC's selected brush.
BOOL PaintRgn(HDC hdc, HRGN rgn);
// Takes a copy of rgn, in device coordinates; NULL removes the clip.
int SelectClipRgn(HDC hdc, HRGN rgn);
// Combines the clip with a copy of rgn (device coordinates) by RGN_*; returns the new clip's type,
// ERROR for a bad handle or mode.
int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode);
// Narrows the clip to the logical rectangle; returns the clip's type, ERROR for a bad DC.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// Takes the logical rectangle out of the clip; returns the clip's type, ERROR for a bad DC.
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// 1 and a copy of the clip in rgn when there is one; 0 when none; -1 on error.
int GetClipRgn(HDC hdc, HRGN rgn);
// The bounding box of what can be drawn (clip within the surface), in logical units; returns its
// region type, ERROR for a bad DC or null rc.
int GetClipBox(HDC hdc, RECT* rc);

// ---------------------------------------------------------------------------------------------
// Fonts and text

inline constexpr auto LF_FACESIZE = 32;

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
// The UTF-32 form (wchar_t is 32 bits here): a face name in any script.
struct LOGFONTW {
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
    wchar_t lfFaceName[LF_FACESIZE];
};

inline constexpr auto FW_DONTCARE = 0;
inline constexpr auto FW_THIN = 100;
inline constexpr auto FW_EXTRALIGHT = 200;
inline constexpr auto FW_LIGHT = 300;
inline constexpr auto FW_NORMAL = 400;
inline constexpr auto FW_MEDIUM = 500;
inline constexpr auto FW_SEMIBOLD = 600;
inline constexpr auto FW_BOLD = 700;
inline constexpr auto FW_EXTRABOLD = 800;
inline constexpr auto FW_HEAVY = 900;

inline constexpr auto ANSI_CHARSET = 0;
inline constexpr auto DEFAULT_CHARSET = 1;
inline constexpr auto SYMBOL_CHARSET = 2;
inline constexpr auto OUT_DEFAULT_PRECIS = 0;
inline constexpr auto CLIP_DEFAULT_PRECIS = 0;
inline constexpr auto DEFAULT_QUALITY = 0;
inline constexpr auto ANTIALIASED_QUALITY = 4;
inline constexpr auto DEFAULT_PITCH = 0;
inline constexpr auto FIXED_PITCH = 1;
inline constexpr auto VARIABLE_PITCH = 2;
inline constexpr auto FF_DONTCARE = 0x00;
inline constexpr auto FF_ROMAN = 0x10;
inline constexpr auto FF_SWISS = 0x20;
inline constexpr auto FF_MODERN = 0x30;
inline constexpr auto FF_SCRIPT = 0x40;
inline constexpr auto FF_DECORATIVE = 0x50;
inline constexpr auto TMPF_FIXED_PITCH = 0x01;
inline constexpr auto TMPF_VECTOR = 0x02;
inline constexpr auto TMPF_TRUETYPE = 0x04;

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

// A font from a UTF-32 LOGFONTW; the face name is kept as UTF-8. Realised (matched to an
// installed face) when first selected and drawn with. NULL for a null pointer.
HFONT CreateFontIndirectW(const LOGFONTW* lf);
// A font from a LOGFONT (face name in code page 1252, cut at 31 bytes); NULL for a null pointer.
// The caller deletes it once no DC has it selected.
HFONT CreateFontIndirect(const LOGFONT* lf);
// CreateFontIndirect with the LOGFONT fields as arguments; a null face means the default face.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face);
// The metrics of the DC's font as realised, in pixels; FALSE for a bad DC or null tm.
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm);
// Copies the realised face's family name (at most count - 1 bytes and a NUL) and returns the
// bytes copied with the NUL; with face null, the size needed. 0 for a bad DC.
int GetTextFace(HDC hdc, int count, LPSTR face);
// Text is bytes of code page 1252.
BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size);
// The size of the text as GetTextExtentPoint32 gives it, how many bytes fit in maxExtent pixels
// (*fit) and the extent after each byte (dx); any out may be null. FALSE on error.
BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int* fit, int* dx,
                          SIZE* size);
// The advances in pixels of the code page 1252 bytes first..last (last <= 255); FALSE for a bad
// DC, a null array or a range past 255.
BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths);
// Draws code page 1252 text at (x, y) with the DC's font, colours, background mode, alignment and
// justification; FALSE for a bad DC or a negative count.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);

inline constexpr auto ETO_OPAQUE = 0x0002;
inline constexpr auto ETO_CLIPPED = 0x0004;
// TextOut that may fill rc with the background colour (ETO_OPAQUE), clip to it (ETO_CLIPPED) and
// place each byte by the advances in dx (pixels, may be null).
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count,
                const int* dx);

// The extra pixels spread over the break characters of the runs that follow; (0, 0) resets.
BOOL SetTextJustification(HDC hdc, int extra, int count);

inline constexpr auto TA_LEFT = 0;
inline constexpr auto TA_RIGHT = 2;
inline constexpr auto TA_CENTER = 6;
inline constexpr auto TA_TOP = 0;
inline constexpr auto TA_BOTTOM = 8;
inline constexpr auto TA_BASELINE = 24;
inline constexpr auto TA_UPDATECP = 1;
inline constexpr auto TA_NOUPDATECP = 0;
// UTF-8 text is read right to left: its bidi paragraph is right-to-left whatever it holds.
inline constexpr auto TA_RTLREADING = 256;
// Sets the TA_* alignment of the reference point and returns the previous one; GDI_ERROR for a
// bad DC.
UINT SetTextAlign(HDC hdc, UINT align);
// The DC's text alignment; GDI_ERROR for a bad DC.
UINT GetTextAlign(HDC hdc);

inline constexpr auto DT_TOP = 0x00000000;
inline constexpr auto DT_LEFT = 0x00000000;
inline constexpr auto DT_CENTER = 0x00000001;
inline constexpr auto DT_RIGHT = 0x00000002;
inline constexpr auto DT_VCENTER = 0x00000004;
inline constexpr auto DT_BOTTOM = 0x00000008;
inline constexpr auto DT_WORDBREAK = 0x00000010;
inline constexpr auto DT_SINGLELINE = 0x00000020;
inline constexpr auto DT_EXPANDTABS = 0x00000040;
inline constexpr auto DT_NOCLIP = 0x00000100;
inline constexpr auto DT_CALCRECT = 0x00000400;
inline constexpr auto DT_NOPREFIX = 0x00000800;
inline constexpr auto DT_END_ELLIPSIS = 0x00008000;
inline constexpr auto DT_HIDEPREFIX = 0x00100000;
// Draws code page 1252 text formatted in rc (DT_* flags: alignment, wrapping at words, tabs,
// & prefixes, ellipsis); DT_CALCRECT measures and sets rc without drawing. Returns the text's
// height in logical units, 0 on error.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rc, UINT format);

// ---------------------------------------------------------------------------------------------
// Unicode text: UTF-8 (and UTF-32 through the W forms) shaped with the selected font, every
// character drawn by the first installed face in the font's fallback order that has it, colour
// emoji included. The byte functions above stay code page 1252.

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// True when OMBREX_TEXT_MEMOS=off was set when the process first asked: every memo keyed by a
// text (shaped texts and words, line breaks, grapheme clusters, paragraph levels) is then
// bypassed, so that a benchmark times the work itself. Read once.
bool TextMemosOff();
OMBREX_VISIBLE_END
}  // namespace ombrex

OMBREX_WIN32_BEGIN

// Text drawn in the DC is anti-aliased in grayscale (TRUE) or, where the desktop's settings ask
// for subpixel rendering, per colour channel (FALSE, the default); returns the previous
// setting, or FALSE for a handle that is not a DC. Meant for surfaces whose alpha is recovered
// from the pixels after drawing.
BOOL SetTextGrayscale(HDC hdc, BOOL grayscale);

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
// The ascent and descent, in pixels, of the faces UTF-8 text is drawn in: the DC font's, raised
// to those of the fallback faces its characters took (a script the font lacks may stand
// taller or hang lower).
BOOL GetTextFaceExtentsUtf8(HDC hdc, LPCSTR text, int count, int* pnAscent, int* pnDescent);
// A run of UTF-8 text among the text around it (a paragraph whose parts are drawn in other
// colours or fonts), for the three functions below: the run is bytes [nStart, nStart + nCount)
// of szText. Bytes [nJoinBegin, nJoinEnd), which hold the run, are drawn in the DC's font and
// are shaped with the run as one text: a colour or underline changing inside a word changes no
// glyph, and the run keeps the glyphs and clusters that begin in it (a cluster that began
// before it is the run before's; one it begins is its own, wherever it ends). The rest of
// szText is context the shaper reads (joining forms across a change of font) but never draws.
// Offsets outside the text, or a join range that does not hold the run, make the call fail.
// nDirection 0 resolves the run's own bidi levels (in the direction TA_RTLREADING gives its
// paragraph); 1 and 2 shape it as one level run, left to right or right to left (a segment of
// a line whose levels the caller resolved over the paragraph: an override reads as it says).
struct TEXTRUNUTF8 {
    LPCSTR szText;
    int nLength;
    int nJoinBegin;
    int nJoinEnd;
    int nDirection;
};
BOOL GetTextExtentPointRunUtf8(HDC hdc, const TEXTRUNUTF8* run, int nStart, int nCount, SIZE* size);
BOOL TextOutRunUtf8(HDC hdc, int x, int y, const TEXTRUNUTF8* run, int nStart, int nCount);
// As GetTextClustersUtf8, the ends counted from nStart: the last may lie past nCount.
int GetTextClustersRunUtf8(HDC hdc, const TEXTRUNUTF8* run, int nStart, int nCount, int* pnEnds,
                           int* pnExtents, int nMax);
// UTF-32 forms (wchar_t is 32 bits here).
BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size);
// TextOutUtf8 of UTF-32 text; FALSE for a negative count or null text.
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

// The icon's hotspot and new copies of its mask and colour bitmaps, which the caller deletes;
// FALSE for a bad handle or null info.
BOOL GetIconInfo(HICON icon, ICONINFO* info);

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// The size of an icon's images, without the copies of its bitmaps that GetIconInfo makes;
// false (and 0 x 0) for a handle that is no icon or an icon GetIconInfo cannot answer for.
bool GetIconExtent(HICON icon, SIZE* size);
// The part (in cx x cy coordinates) of the icon as LoadImage scales an icon image to cx x cy,
// as a new icon of the part's size owned by the caller; null for a part outside cx x cy.
HICON FittedIconPart(HICON icon, int cx, int cy, const RECT& part);
// Whether the icon scaled so to cx x cy has colours with alpha anywhere.
bool FittedIconHasAlpha(HICON icon, int cx, int cy);
OMBREX_VISIBLE_END
}  // namespace ombrex

OMBREX_WIN32_BEGIN

// An icon (or cursor) made from copies of the mask and colour bitmaps (both stay the caller's); a
// 32-bit colour image with alpha is blended by it. NULL for a bad bitmap. Freed by DestroyIcon.
HICON CreateIconIndirect(const ICONINFO* info);
// A new icon with the same images; the caller destroys it. NULL for a bad handle.
HICON CopyIcon(HICON icon);
// Frees an icon; FALSE for a bad handle or a shared (stock) icon.
BOOL DestroyIcon(HICON icon);
// Draws the icon at its own size at (x, y) in logical units; FALSE for a bad DC or icon.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
inline constexpr auto DI_MASK = 0x0001;
inline constexpr auto DI_IMAGE = 0x0002;
inline constexpr auto DI_NORMAL = 0x0003;
inline constexpr auto DI_DEFAULTSIZE = 0x0008;
// Draws the icon's mask and/or image (DI_*) scaled to cx x cy pixels (0: its own size, or the
// system size with DI_DEFAULTSIZE); step and flicker are ignored. FALSE for a bad DC or icon.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker,
                UINT flags);

inline constexpr auto ILC_MASK = 0x0001;
inline constexpr auto ILC_COLOR = 0x0000;
inline constexpr auto ILC_COLOR4 = 0x0004;
inline constexpr auto ILC_COLOR8 = 0x0008;
inline constexpr auto ILC_COLOR16 = 0x0010;
inline constexpr auto ILC_COLOR24 = 0x0018;
inline constexpr auto ILC_COLOR32 = 0x0020;
inline constexpr auto ILD_NORMAL = 0x0000;
inline constexpr auto ILD_TRANSPARENT = 0x0001;
inline constexpr auto ILD_MASK = 0x0010;
inline constexpr auto CLR_DEFAULT_IL = 0xFF000000;
// An empty list of cx x cy pixel images; NULL for an empty size or one past the layer's limits.
// The caller frees it with ImageList_Destroy.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
// Frees an image list; FALSE for a bad handle.
BOOL ImageList_Destroy(HIMAGELIST list);
// Adds the bitmap cut into images of the list's width, pixels of colour mask made transparent;
// returns the index of the first added, -1 on error. The bitmap stays the caller's.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP bmp, COLORREF mask);
// Adds the bitmap (and optional mask) cut into images of the list's width; returns the index of
// the first added, -1 on error. Both bitmaps stay the caller's.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// The number of images; 0 for a bad handle.
int ImageList_GetImageCount(HIMAGELIST list);
// The size of the list's images in pixels; FALSE for a bad handle or a null out.
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// A new icon of one image, which the caller destroys; NULL for a bad handle or index.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
// Draws one image at (x, y) in logical units, blended by its alpha when it has one, or only its
// mask with ILD_MASK; FALSE for a bad handle, DC or index.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// Does nothing: the common controls are ready without it; kept for callers that call it.
void InitCommonControls();

// ---------------------------------------------------------------------------------------------
// System colours and metrics

inline constexpr auto COLOR_SCROLLBAR = 0;
inline constexpr auto COLOR_BACKGROUND = 1;
inline constexpr auto COLOR_DESKTOP = 1;
inline constexpr auto COLOR_ACTIVECAPTION = 2;
inline constexpr auto COLOR_INACTIVECAPTION = 3;
inline constexpr auto COLOR_MENU = 4;
inline constexpr auto COLOR_WINDOW = 5;
inline constexpr auto COLOR_WINDOWFRAME = 6;
inline constexpr auto COLOR_MENUTEXT = 7;
inline constexpr auto COLOR_WINDOWTEXT = 8;
inline constexpr auto COLOR_CAPTIONTEXT = 9;
inline constexpr auto COLOR_ACTIVEBORDER = 10;
inline constexpr auto COLOR_INACTIVEBORDER = 11;
inline constexpr auto COLOR_APPWORKSPACE = 12;
inline constexpr auto COLOR_HIGHLIGHT = 13;
inline constexpr auto COLOR_HIGHLIGHTTEXT = 14;
inline constexpr auto COLOR_BTNFACE = 15;
inline constexpr auto COLOR_3DFACE = 15;
inline constexpr auto COLOR_BTNSHADOW = 16;
inline constexpr auto COLOR_3DSHADOW = 16;
inline constexpr auto COLOR_GRAYTEXT = 17;
inline constexpr auto COLOR_BTNTEXT = 18;
inline constexpr auto COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr auto COLOR_BTNHIGHLIGHT = 20;
inline constexpr auto COLOR_3DHIGHLIGHT = 20;
inline constexpr auto COLOR_3DHILIGHT = 20;
inline constexpr auto COLOR_3DDKSHADOW = 21;
inline constexpr auto COLOR_3DLIGHT = 22;
inline constexpr auto COLOR_INFOTEXT = 23;
inline constexpr auto COLOR_INFOBK = 24;
inline constexpr auto COLOR_HOTLIGHT = 26;
inline constexpr auto COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr auto COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr auto COLOR_MENUHILIGHT = 29;
inline constexpr auto COLOR_MENUBAR = 30;

// The COLORREF of a COLOR_* entry of our fixed scheme; 0 (black) for an unknown index.
DWORD GetSysColor(int index);
// A shared solid brush of a system colour (DeleteObject ignores it); NULL for an unknown index.
HBRUSH GetSysColorBrush(int index);

inline constexpr auto SM_CXSCREEN = 0;
inline constexpr auto SM_CYSCREEN = 1;
inline constexpr auto SM_CXVSCROLL = 2;
inline constexpr auto SM_CYHSCROLL = 3;
inline constexpr auto SM_CYCAPTION = 4;
inline constexpr auto SM_CXBORDER = 5;
inline constexpr auto SM_CYBORDER = 6;
inline constexpr auto SM_CXDLGFRAME = 7;
inline constexpr auto SM_CYDLGFRAME = 8;
inline constexpr auto SM_CYVTHUMB = 9;
inline constexpr auto SM_CXHTHUMB = 10;
inline constexpr auto SM_CXICON = 11;
inline constexpr auto SM_CYICON = 12;
inline constexpr auto SM_CXCURSOR = 13;
inline constexpr auto SM_CYCURSOR = 14;
inline constexpr auto SM_CYMENU = 15;
inline constexpr auto SM_CXFULLSCREEN = 16;
inline constexpr auto SM_CYFULLSCREEN = 17;
inline constexpr auto SM_CYVSCROLL = 20;
inline constexpr auto SM_CXHSCROLL = 21;
inline constexpr auto SM_CXMIN = 28;
inline constexpr auto SM_CYMIN = 29;
inline constexpr auto SM_CXSIZE = 30;
inline constexpr auto SM_CYSIZE = 31;
inline constexpr auto SM_CXFRAME = 32;
inline constexpr auto SM_CYFRAME = 33;
inline constexpr auto SM_CXDOUBLECLK = 36;
inline constexpr auto SM_CYDOUBLECLK = 37;
inline constexpr auto SM_CXFIXEDFRAME = 7;
inline constexpr auto SM_CYFIXEDFRAME = 8;
inline constexpr auto SM_CXEDGE = 45;
inline constexpr auto SM_CYEDGE = 46;
inline constexpr auto SM_CXSMICON = 49;
inline constexpr auto SM_CYSMICON = 50;
inline constexpr auto SM_CYSMCAPTION = 51;
inline constexpr auto SM_CXMENUCHECK = 71;
inline constexpr auto SM_CYMENUCHECK = 72;
inline constexpr auto SM_CXDRAG = 68;
inline constexpr auto SM_CYDRAG = 69;
// A SM_* size in pixels, scaled with the screen's pixels per inch (screen size as set by
// SetScreenSize); 0 for an unknown index.
int GetSystemMetrics(int index);

OMBREX_WIN32_END

// ---------------------------------------------------------------------------------------------
// PNG output of any bitmap or DC surface (the DC's selected bitmap or window surface).

// Every depth is written as 8-bit RGB; with withAlpha a 32-bit surface keeps its alpha byte
// (drawing leaves it 0, so only surfaces filled with real alpha want it). False for a bad
// handle, an empty surface or a file that cannot be written.
namespace ombrex {
OMBREX_VISIBLE_BEGIN
bool WriteBitmapPng(HBITMAP bmp, const std::string& path, bool withAlpha = false);
// A memory DC writes its selected bitmap; a window DC the part of its window's surface it covers.
bool WriteDcPng(HDC hdc, const std::string& path, bool withAlpha = false);
OMBREX_VISIBLE_END
}  // namespace ombrex

namespace ombrex::gdi {
// Fonts are never realised taller than this (a label asking for more gets this), so a glyph
// bitmap stays a bounded size.
inline constexpr int kMaxFontPixels = 512;
}  // namespace ombrex::gdi
