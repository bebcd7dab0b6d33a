// SPDX-License-Identifier: MIT
// CMarkupRenderer: lays out and draws the label markup on a device context, in a measuring
// pass and a drawing pass over the same text. It owns no window.
// A renderer belongs to one thread at a time; separate renderers may draw on separate threads
// at once (docs/threads.md). Link notifications and the link cursor reach the window layer and
// so belong to the user-interface thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/line_records.h>
#include <ombrex/renderer/markup_records.h>
#include <ombrex/renderer/name_table.h>
#include <ombrex/renderer/pass_images.h>

OMBREX_WIN32_BEGIN

class CEffectPainter;
class CStyleFonts;

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
class ResourceBundle;
}

OMBREX_WIN32_BEGIN

// Every number read from markup (sizes, counts, widths) is clamped to this before it is used
// in layout arithmetic, so that sums and products of a few of them stay far inside int.
constexpr int kMaxMarkupNumber = kMaxCoordinate;
// Bytes of style records on the style stack and of hot areas (their strings are shared, so a
// record or area costs its own size). Past the limit an opening style tag has no effect and
// drawn pieces add no hot area.
constexpr size_t kMaxStyleStackBytes = size_t{16} << 20;
constexpr size_t kMaxLinkAreaBytes = size_t{32} << 20;
// Declarations a property string is read for; later ones are ignored. Applying a rule costs
// its declarations, so this bounds what one style tag can cost whatever the sheet holds.
constexpr size_t kMaxRuleDeclarations = 256;

class CMarkupRenderer {
public:
    CMarkupRenderer();
    virtual ~CMarkupRenderer();
    CMarkupRenderer(const CMarkupRenderer&) = delete;
    CMarkupRenderer& operator=(const CMarkupRenderer&) = delete;

    // ---- Entry points and setters ---------------------------------------------------------
    // Lays out szText (markup, code page 1252, zero-terminated) on hDC, wrapping at nMaxWidth,
    // and stores the laid-out size in device units in *pSize (the height is the content's plus
    // one). Records lines, tables and animations for the next Draw; nothing is drawn.
    void Measure(HDC hDC, const char* szText, SIZE* pSize);
    // Draws what the last Measure laid out into *prc of hDC (device units): aligns, justifies
    // and stretches by the recorded lines and records the links' hot areas. Valid only after a
    // Measure of the same text with the same fonts and wrap width; the DC is left with the
    // objects and modes it had.
    void Draw(HDC hDC, const RECT* prc);
    // Disabled: every colour is drawn in the disabled colour (SetDisabledColor) from the next
    // Measure on.
    void SetEnabled(BOOL bEnable);
    void SetDisabledColor(COLORREF cr);
    // HoverAt sends nMsg to hWnd with the link number (-2 for none) in wParam and lParam as
    // given whenever the hovered link changes; a null window sends nothing.
    void SetNotifyWindow(HWND hWnd, UINT nMsg, LPARAM lParam);
    // Whether newlines in the text are line breaks (the default) or spaces.
    void SetConvertNewlines(BOOL bConvert);
    // The image list "<ilst index=N>" draws from when the tag names no source: frames cx x cy
    // of bitmap resource nIdBitmap, nInitial images, crMask transparent.
    void SetImageList(UINT nIdBitmap, int cx, int cy, int nInitial, COLORREF crMask);
    // The encoding of markup, style sheet, link targets and notifications: CP_ACP (code page
    // 1252, the default) or CP_UTF8, in which every script is shaped, broken and drawn. Any
    // other value is refused (FALSE) and changes nothing. Takes effect at the next Measure.
    BOOL SetTextEncoding(UINT nCodePage);
    UINT GetTextEncoding() const { return nTextCodePage; }
    // Resources of the renderer's own (an embedded label's bundle): idres images and strings are
    // looked up there first, then in the program's. The bundle is shared and never changes, so
    // no other renderer or program can free it under this one; null drops it.
    void SetResourceBundle(std::shared_ptr<const ombrex::ResourceBundle> bundle);
    // The painter of background effects and images, for drawing in the same look.
    CEffectPainter& GetEffectPainter() { return *pPainter; }

    // Wrap width of the next Measure, in device units; 0 never wraps.
    int nMaxWidth = 0;

    // Read-only views of what the passes recorded (tools and tests inspect them).
    const CLineRecords& GetLines() const { return arrLines; }
    const std::vector<LinkArea>& GetLinkAreas() const { return arrLinks; }
    const std::vector<AnimationInfo>& GetAnimations() const { return arrAnimations; }
    const std::vector<TableLayout>& GetTables() const { return arrTables; }
    const std::string& GetPreparedText() const { return sText; }
    // What the last Draw did beside what its Measure recorded (renderer/pass_check.h checks it).
    const PassReport& GetPassReport() const { return report; }
    const PassWork& GetPassWork() const { return work; }
    // The link drawn with "a:hover" by the next Draw (-2: none); tools set it without a mouse.
    void SetHoverLink(int nLink) { nHoverLink = nLink; }
    int GetHoverLink() const { return nHoverLink; }
    // Keeps the text each Draw draws, piece by piece with its style (off by default: readers
    // of the label's text, such as the accessibility bridge, turn it on).
    void SetRecordText(BOOL bRecord);
    BOOL GetRecordText() const { return bRecordText; }
    const std::vector<DrawnText>& GetDrawnText() const { return arrDrawnText; }

    // ---- Colours, style sheet and properties ---------------------------------------------
    // (This block is maintained together with the styles code: colours.cpp, style_sheet.cpp,
    // properties.cpp.)
    void FillColorTable();
    void SetNamedColor(const std::string& sName, COLORREF crColor);
    COLORREF GetNamedColor(const std::string& sName, COLORREF crDefault) const;
    COLORREF StringToColor(const std::string& sValue, COLORREF crDefault) const;
    // Image colours (a mask, a transparent colour) are no text colours: names keep their value
    // while the renderer is disabled.
    COLORREF StringToImageColor(const std::string& sValue, COLORREF crDefault) const;

    void LoadDefaultStyleSheet();
    // Null loads the default sheet.
    void SetStyleSheet(const char* szSheet);
    void SetStyle(const char* szSelector, const char* szProperties);
    // The stored property string, or null when the selector is not in the sheet.
    const char* GetStyle(const char* szSelector) const;
    void ApplyStyle(const std::string& sSelector, StyleState* pStyle);
    // The "body" rule, with its em, ex and percentage sizes taken of the pass's root font (the
    // reset style's), so that applying it again in every piece and every pass gives the same.
    void ApplyBodyStyle(StyleState* pStyle);
    // The size a "font-size" percentage is taken of: the present size, or the root font's
    // while the body rule is applied.
    int FontSizeBase(int nPresent) const { return bRootRelative ? nRootFontSize : nPresent; }

    // A property string read once: the declarations whose names the reader knows, in order,
    // their values lower-cased. The sheet keeps one per selector, so applying a rule costs
    // its declarations, not a scan of its text.
    struct StyleDeclaration {
        int nProperty = 0;  // index in the reader's table of property names
        CSharedText sValue;
        // "text-decoration" read ahead: each flag (underline 1, line-through 2, overline 4)
        // either keeps its value (nKeep) or takes its bit of nSet.
        int nKeep = 0;
        int nSet = 0;
        // A colour value read ahead (DeclaredColor), for the colour table of nColorsSeen - 1.
        mutable unsigned nColorsSeen = 0;
        mutable bool bColorValid = false;
        mutable COLORREF crColor = 0;
    };
    using StyleRule = std::vector<StyleDeclaration>;
    StyleRule ParseDeclarations(const std::string& sProperties);
    void ApplyDeclarations(const StyleRule& rule, StyleState* pStyle);
    // StringToColor of a declaration's value, kept with the declaration until the colour table
    // changes.
    COLORREF DeclaredColor(const StyleDeclaration& d, COLORREF crDefault) const;
    unsigned nColorTableVersion = 0;  // counts SetNamedColor calls
    // ParseDeclarations and ApplyDeclarations in one.
    void ParseProperties(const std::string& sProperties, StyleState* pStyle);
    int GetFontStyle(const std::string& sValue, int bDefault);
    int GetFontWeight(const std::string& sValue, int nDefault);
    int GetHorzAlign(const std::string& sValue, int nDefault);
    int GetVertAlign(const std::string& sValue, int nDefault);
    int GetTextTransform(const std::string& sValue, int nDefault);
    int GetBorderStyle(const std::string& sValue, int nDefault);
    void ParseTextDecoration(const std::string& sValue, StyleState* pStyle);
    int GetBorderWidth(const std::string& sValue, int nDefault);
    // A size that is never negative: spacing, padding and border widths.
    int GetLength(const std::string& sValue, int nDefault);
    int GetSize(const std::string& sValue, int nBase, BOOL bHtmlSize);
    // ---- end of colours, style sheet and properties --------------------------------------
private:
    using NameLookup = COLORREF (CMarkupRenderer::*)(const std::string&, COLORREF) const;
    COLORREF LookupNamedColor(const std::string& sName, COLORREF crDefault) const;
    COLORREF ReadColorText(const std::string& sValue, COLORREF crDefault, NameLookup lookup) const;

public:
    // ---- Hyperlinks and animations ---------------------------------------------------------
    // The index into GetLinkAreas() of the hot area at pt (device units of the last Draw, edges
    // included), or -1.
    int HitTestLink(POINT pt) const;
    // Acts on hot area nIndex: opens an href target (OpenLink), sends a msg target to the
    // link-message window; out-of-range indices and empty targets do nothing.
    void ActivateLink(int nIndex);
    // ActivateLink of the hot area at pt, if any.
    void ClickAt(POINT pt);
    // Tracks the pointer at pt: a change of hovered link is stored (the next Draw shows it with
    // "a:hover") and notified (SetNotifyWindow). TRUE when pt is over a link with a target and
    // the link cursor was set (only with a window layer in the program); FALSE otherwise.
    BOOL HoverAt(POINT pt);
    void NotifyHover(int nLink);
    void NotifyLinkMessage(const char* szTarget);
    // Opens szTarget with the desktop's "open" handler, falling back on the registered ".htm"
    // command, the target always one argument of its own. Above 32 on success, else the
    // handler's error (2 when there is none).
    int OpenLink(const char* szTarget, int nShowCmd);
    long ReadClassesRootValue(const char* szKey, char* szOut);
    // The hand cursor HoverAt sets; SetLinkCursor(nullptr) goes back to it. A cursor given is
    // owned by the renderer from then on.
    void LoadLinkCursor();
    void SetLinkCursor(HCURSOR hCursor);
    void ReleaseLinkCursor();
    // Advances every animated image strip by one tick; TRUE when a frame changed and the
    // label should be drawn again (Draw alone, without Measure).
    BOOL StepAnimations();
    // Clicked "msg" links send nMsg to hWnd with the target text (valid during the call) in
    // wParam and lParam as given.
    void SetLinkMessageWindow(HWND hWnd, UINT nMsg, LPARAM lParam);

    // Image shadow settings; returns the grey value of the shadow.
    int SetImageShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, int bSoft, int nBlurX,
                       int nBlurY);

    // Markup scanning: positions are byte indices that the operations advance.
    static std::string GetNextRun(const std::string& sText, int* pnPos, std::string& sTag);
    // GetNextRun as a view into sText (valid while sText is).
    static std::string_view NextRunView(const std::string& sText, int* pnPos, std::string& sTag);
    // The text of the tag whose "<" is at *pnPos into sTag (its buffer reused), empty when no
    // ">" closes it.
    static void GetTagText(const std::string& sText, int* pnPos, std::string& sTag);
    // In: the whole tag text; out: the name. Returns the property text.
    static std::string SplitTagName(std::string& sTag);
    static std::string GetNextProperty(const std::string& sProps, int* pnPos, std::string& sName);
    static BOOL FindTagStart(const std::string& sText, int* pnPos, const char* szTag);
    static BOOL SkipToWord(const std::string& sText, int* pnPos, BOOL bSigns);
    static char FindAnyOf(const std::string& sText, int* pnPos, const char* szSet);
    static char SkipAnyOf(const std::string& sText, int* pnPos, const char* szSet);
    static BOOL ExpectChar(const std::string& sText, int* pnPos, char ch);
    static std::string GetDeclarationValue(const std::string& sText, int* pnPos, char chSeparator,
                                           const char* szTerminators);
    // A name: from the next word start (SkipToWord without signs) to the first byte of szEnds,
    // which the position is left on. FALSE when no word starts or no end follows.
    static BOOL ReadName(const std::string& sText, int* pnPos, const char* szEnds,
                         std::string& sName);
    // One "name: value" declaration of a property string (values end at ";").
    static BOOL GetNextDeclaration(const std::string& sText, int* pnPos, std::string& sName,
                                   std::string& sValue);
    // ASCII letters lower-cased, every other byte kept.
    static std::string LowerAscii(std::string s);

    // Entities and tags.
    void FillEntityTable();
    void SetEntity(const std::string& sEntity, const std::string& sReplacement);
    void FillTagTable();
    void SetTag(const std::string& sName, int nId, const std::string& sStyle);
    std::string PrepareText() const;
    int LookupTag(const std::string& sName, std::string& sStyle, BOOL& bClosing) const;

    static int CountChar(std::string_view s, char ch);

protected:
    struct TagEntry {
        int nId = 0;
        std::string sStyle;
    };

    // The document pass.
    void RenderDocument(SIZE* pSize, RECT rc);

    // Style record and stack.
    void ResetStyle();
    BOOL PushOrPopStyle(BOOL bClosing);
    void SelectStyleFont();
    void SelectStyleColours();  // the record's text and background colours and mode

    // Line layout.
    int BeginLine(int x);
    void NewLine(POINT& pt, int nLines, int* pnMaxWidth);
    int AlignTextY(int y, int cy);
    int AlignObjectY(int y, int h);
    void AdvanceTab(int* px, int nCount);
    // The offset from a line's start of the tab stop nCount stops after nOffset.
    static long long TabStopAfter(long long nOffset, int nCount, int nTabSize);
    std::string BreakText(std::string& sRun, int nFullWidth, int* pnWidth);
    // BreakText on a view: returns the head and sets *pnConsumed to the bytes of the run it
    // used up (head, break and the white space after it).
    std::string_view BreakRun(std::string_view run, int nFullWidth, int* pnWidth,
                              size_t* pnConsumed);
    int PieceWidth(int nFirstLine, int nWidest) const;
    // The UTF-8 forms (renderer/utf8_text.cpp, utf8_entities.cpp): breaks by the Unicode
    // line-breaking rules at cluster ends, entities of HTML and numeric references.
    std::string_view BreakRunUtf8(std::string_view run, int nFullWidth, int* pnWidth,
                                  size_t* pnConsumed);
    std::string PrepareTextUtf8() const;
    std::string sBrokenHead;  // a head BreakRunUtf8 had to change (a soft hyphen made visible)

    // Inline pass and text runs. Lines break at nWrapWidth (0: never), in both passes alike.
    SIZE RenderText(const std::string& sPiece, const RECT& rc, int nWrapWidth);
    void AddLinkArea(int nLeft, int nTop, int nRight, int nBottom);
    void NoteDrawnText(std::string_view sPart);
    // bFlow: sRun is text of the piece's flow (UTF-8 mode), already transformed.
    void PlaceTextRun(std::string_view sRun, InlinePass& pass, bool bFlow = false);
    // Moves the pen over something placed on the line: nNatural is its width as the measuring
    // pass placed it, nDrawn as this pass draws it.
    // In a line that is put in visual order it is one piece, read as the character cPiece (0:
    // already recorded as text).
    void Advance(InlinePass& pass, int nNatural, int nDrawn, char32_t cPiece = 0xFFFC);
    // Ends the line (a wrap when bWrapped, else a break or the end of the piece) and starts the
    // next; nLines counts the line heights to move down.
    void EndLine(InlinePass& pass, int nLines, BOOL bWrapped);
    // A text run of height cy placed by the current style: bottom alignment hangs its
    // descent below the line.
    void NoteHang(InlinePass& pass, int cy);
    // Drawing: adds a drawn box to the pass report's ink.
    void AddInk(int nLeft, int nTop, int nRight, int nBottom);
    // The extent of a text in the selected font; all text measuring goes through here.
    SIZE TextExtent(std::string_view s);
    // The widths of the prefixes of s (1 to all its bytes) into arrPrefixWidths in one
    // measurement, and how many of them are at most nMax wide; *pnKnown is set to the number of
    // widths stored (0 when the text cannot be measured, which then fits whole).
    size_t PrefixWidths(std::string_view s, int nMax, size_t* pnKnown);
    std::vector<int> arrPrefixWidths;
    // Running byte totals of the style stack, one per record; any code that shortens the stack
    // directly is caught up with at the next push or pop.
    std::vector<size_t> arrStyleStackBytes;
    size_t nLinkAreaBytes = 0;
    void HandleTag(const std::string& sName, const std::string& sProps, InlinePass& pass);
    void TakeLineState(InlinePass& pass);
    void DrawOverline(int x1, int x2, int y);

    // Lines of right-to-left paragraphs in UTF-8 labels (renderer/bidi_pass.cpp): the
    // paragraph's direction from the piece at p, the text parts the measuring pass records, the
    // visual order it stores when a line ends, and where the drawing pass draws each piece.
    void NoteParagraph(const std::string& sPiece, int p, InlinePass& pass);
    void NoteTextPiece(InlinePass& pass, std::string_view sPart);
    void StoreLineOrder(InlinePass& pass, BOOL bWrapped);
    // Drawing: the x of the piece about to be placed, nWidth wide (the pen when the line keeps
    // its logical order), and the drawing of a text part by its segments (its drawn width).
    int DrawX(const InlinePass& pass, int nWidth);
    int DrawOrderedText(InlinePass& pass, std::string_view sPart, int y, int cy);
    int JustifyExtra(int nSpaces) const;

public:
    // The text of an inline piece in UTF-8 mode across its tags (renderer/text_flow.cpp): its
    // runs' text (transformed as their styles say), U+2028 for a line break, a tab for a tab
    // and U+FFFC for any other object tag, with the Unicode line-break opportunities of all of
    // it. Each run knows the runs around it in the same face (shaped with it as one text) and
    // the text between the objects around it (the shaper's context).
    struct FlowRun {
        size_t nText = 0, nLength = 0;       // the run in sText
        size_t nJoinBegin = 0, nJoinEnd = 0;  // the runs around it in its face
        size_t nSegBegin = 0, nSegEnd = 0;    // the text between the objects around it
        // The fields of the run's style that choose its font.
        int nSizeFont = 0, nWeightFont = 0, bItalicFont = 0, bUnderlineFont = 0,
            bStrikeFont = 0;
        CSharedText sFaceFont;
    };
    struct TextFlow {
        std::string sText;
        std::vector<FlowRun> arrRuns;
        std::vector<char> arrBreaks;  // ombrex::utf8text::LineBreaks(sText)
        // Bidi levels of the paragraphs, one per byte, when the piece may hold right-to-left
        // text (else empty); and the flow offset of each object tag, in order.
        std::vector<std::uint8_t> arrLevels;
        std::vector<size_t> arrObjects;
        // FlowCarry's answers, per run (-1: not yet asked): the runs that end before the same
        // break share the measuring of the text up to it.
        std::vector<int> arrCarry;
    };

protected:
    // Reads the piece's tags on a copy of the style (put back after) into flow.
    void BuildTextFlow(const std::string& sPiece, TextFlow& flow);
    // The run of the flow that holds s, with s as a TEXTRUNUTF8 run (null: s is not flow text).
    const FlowRun* FlowRunOf(std::string_view s, TEXTRUNUTF8* pRun, int* pnStart) const;
    // GetTextClustersUtf8 and TextOutUtf8 of s, among its flow text when it is flow text.
    int TextClusters(std::string_view s, int* pnEnds, int* pnExtents, int nMax);
    // nDirection as TEXTRUNUTF8's: 1 or 2 draw s as one level run, left to right or right to
    // left (a segment of a line in visual order).
    void DrawTextUtf8(int x, int y, std::string_view s, int nDirection = 0);
    // The flow's levels of s (flow text), null when it has none.
    const std::uint8_t* FlowLevels(std::string_view s) const;
    // Whether the flow may break after the first n bytes of s (flow text): *pBreak is a
    // utf8text break kind; false when s is no flow text.
    bool FlowBreakAfter(std::string_view s, size_t n, char* pBreak) const;
    // The width, in their fonts, of the flow's text after run nRun up to the first place a line
    // may break, when it may not break at the run's end (0 when it may).
    int FlowCarry(size_t nRun);
    TextFlow* pFlow = nullptr;  // the flow of the piece being placed (UTF-8 mode)

    ombrex::bidi::LineCollector bidiLine;
    std::unordered_map<int, std::vector<ombrex::bidi::Segment>> mapLineOrder;
    size_t nOrderedSegments = 0;

    // Style, link and layout tags.
    void ApplyStyleTag(int nId, const std::string& sName, const std::string& sProps);
    void ApplyFontTag(const std::string& sProps);
    void ApplyLinkTag(const std::string& sProps);
    // The target of link nIndex, shared: the measuring pass keeps each link's, and a pass that
    // finds the same target for the same link takes it instead of a new copy.
    CSharedText LinkTarget(int nIndex, std::string&& sTarget);
    std::vector<CSharedText> arrLinkTargets;
    void RenderRule(const std::string& sProps, InlinePass& pass);
    void RenderBreak(const std::string& sProps, InlinePass& pass);
    void RenderTab(const std::string& sProps, InlinePass& pass);
    void RenderString(const std::string& sProps, InlinePass& pass);
    // The text a "string" tag stands for, in the renderer's encoding; empty for none.
    std::string StringTagText(const std::string& sProps);
    int ReadCount(const std::string& sProps);

    // Images in the text flow and image sources.
    void RenderImageTag(int nId, const std::string& sProps, InlinePass& pass);
    void ReadImageSpec(const std::string& sProps, ImageSpec* pSpec);
    int GetImageStyle(const std::string& sText) const;
    // With bOwnSize the image chosen for cx x cy keeps its own size, to be drawn by
    // DrawFittedIcon at the size asked.
    HICON LoadIconResource(int nId, int cx, int cy, bool bOwnSize = false);
    HICON LoadIconFile(const std::string& sPath, int cx, int cy, bool bOwnSize = false);
    HICON LoadIconFromLibrary(int nId, int cx, int cy, const std::string& sLibrary,
                              bool bOwnSize = false);
    HBITMAP LoadBitmapResource(int nId);
    // The module holding resource nId of szType: the renderer's own bundle, else the program.
    HINSTANCE ResourceModule(int nId, LPCSTR szType) const;
    HBITMAP LoadBitmapFile(const std::string& sPath);
    HBITMAP LoadBitmapFromLibrary(int nId, const std::string& sLibrary);
    void DrawBackgroundImage(HDC hDC, int x, int y, int cx, int cy, const std::string& sSource);

    // ---- Images -------------------------------------------------------------------------
    // (Maintained with renderer/image_tags.cpp and renderer/image_sources.cpp.)
    // The drawn size, looks and shadow of one image tag.
    struct ImageBox {
        int nWidth = 0;
        int nHeight = 0;
        int nStyle = 0;
        int nHotStyle = 0;
        bool bShadow = false;
    };
    // The tag's bitmap or icon from its first source, never released by the caller: a loaded
    // image belongs to the pass (passImages), a markup handle is checked against the handle
    // table and belongs to whoever made it.
    HBITMAP LoadTagBitmap(const ImageSpec& spec);
    // Icons from resources and files keep the chosen image's own size (see *pbOwnSize): only
    // the part drawn is scaled to cx x cy.
    HICON LoadTagIcon(const ImageSpec& spec, int cx, int cy, bool* pbOwnSize);
    // Wraps, aligns and advances the pen over the image's box (grown by the shadow offsets);
    // TRUE when the drawing pass should paint it at *pptDraw with look *pnStyle.
    BOOL PlaceImage(const ImageBox& box, BOOL bAlignBox, InlinePass& pass, POINT* pptDraw,
                    UINT* pnStyle);
    // What each kind of image tag loads and draws, in the box it sizes.
    void RenderBitmapTag(const ImageSpec& spec, ImageBox& box, InlinePass& pass);
    void RenderIconTag(const ImageSpec& spec, ImageBox& box, InlinePass& pass);
    void RenderImageListIcon(const ImageSpec& spec, ImageBox& box, InlinePass& pass);
    void RenderStripFrame(const ImageSpec& spec, ImageBox& box, InlinePass& pass);
    void TileBackground(HDC hDCTo, int x, int y, int cx, int cy, HDC hTile, SIZE szTile);
    // ---- end of images ------------------------------------------------------------------

    // ---- Tables -------------------------------------------------------------------------
    // Tables, rows and cells travel as offsets into one indexed table text (TableText,
    // renderer/table_text.h), never as copies, so nesting costs no quadratic memory.
public:
    struct TableText;

protected:
    // Limits against hostile markup: a grid never has more columns or rows than this,
    // whatever its spans say; tables nest at most this deep, and a deeper one places nothing;
    // the grids of one measuring pass hold at most this many slots in all.
    static constexpr int kMaxTableColumns = 1024;
    static constexpr int kMaxTableRows = 1024;
    static constexpr int kMaxTableDepth = 32;
    static constexpr long long kMaxTableSlots = 1LL << 21;

    // sTable runs from the "<" of its "<table" to the "<" of its matching "</table".
    SIZE RenderTable(const std::string& sTable, const RECT& rcBounds);
    SIZE RenderTable(const TableText& text, int nBegin, int nEnd, const RECT& rcBounds, int nDepth);
    void MakeTableRecord(const TableText& text, int nBegin, int nEnd, int nIndex);
    RECT PlaceTableFrame(TableLayout& table, const StyleState& st, const RECT& rcBounds);
    void RenderTableRow(const TableText& text, int nBegin, int nEnd, const RECT& rcInner,
                        TableLayout& table, int nRow, int nDepth);
    void RenderTableCell(const TableText& text, int nBegin, int nEnd, const RECT& rcCell,
                         CellLayout& cell, int nDepth);
    RECT DrawCellFrame(const CellLayout& cell, const StyleState& st, const RECT& rcCell,
                       std::int64_t nInset);
    void CountTableGrid(const std::string& sTable, int* pnCols, int* pnRows);
    void CountTableGrid(const TableText& text, int nBegin, int nEnd, int* pnCols, int* pnRows);
    // Each moves *pnPos from the "<" of an opening tag to the "<" of the matching closing tag,
    // or to the end of sText.
    void FindTableEnd(const std::string& sText, int* pnPos);
    void FindRowEnd(const std::string& sText, int* pnPos);
    void FindCellEnd(const std::string& sText, int* pnPos);
    void ReadTableAttributes(const std::string& sProps, StyleState* pStyle, BOOL bTable,
                             int* pnColSpan, int* pnRowSpan);
    int GetBkEffect(const std::string& sValue, int nDefault);
    void SizeTableGrid(TableLayout& table);
    // Saves the style for a table, row or cell ("table", "tr", "td") and applies its selector;
    // the end drops whatever the part left open and restores the saved record.
    size_t BeginTablePart(const char* szTag);
    void EndTablePart(const char* szTag, size_t nStackHeight);
    long long nTableSlots = 0;  // grid slots created in this measuring pass
    // ---- end of tables -------------------------------------------------------------------

    // ---- Settings ----
    int nTabSize = 32;
    BOOL bEnabled = 1;
    COLORREF crDisabled = 0;
    BOOL bConvertNewlines = 1;
    UINT nTextCodePage = CP_ACP;
    HWND hNotifyWnd = nullptr;
    UINT nNotifyMsg = 0;
    LPARAM lNotifyParam = 0;
    HWND hLinkMsgWnd = nullptr;
    UINT nLinkMsg = 0;
    LPARAM lLinkMsgParam = 0;
    HIMAGELIST hImageList = nullptr;
    int nImageListCx = 0;
    int nImageListCy = 0;
    int nShadowOffsetX = 4;
    int nShadowOffsetY = 4;
    int bSoftShadow = 1;
    int nShadowBlurX = 7;
    int nShadowBlurY = 7;
    BYTE nShadowDarkness = 50;
    COLORREF crShadow = 0x808080;
    HCURSOR hLinkCursor = nullptr;
    std::shared_ptr<const ombrex::ResourceBundle> pOwnResources;
    HMODULE hOwnResources = nullptr;  // a module over pOwnResources; owned

    // ---- Lookup tables (byte-wise ordered, but for the hashed tags and rules) ----
    CNameTable<TagEntry> mapTags;  // by name, looked up by every tag of both passes
    std::map<std::string, std::string> mapEntities;
    CNameTable<COLORREF> mapColors;
    std::map<std::string, std::string> mapStyles;
    CNameTable<StyleRule> mapRules;  // mapStyles, read (same keys)

    // ---- Document and pass state ----
    std::string sText;
    BOOL bMeasuring = 1;
    int nWrapWidth = 0;  // nMaxWidth of the last Measure: the drawing pass breaks lines there
    PassReport report;
    PassWork work;
    // The reset style's font, which the body rule's relative sizes are taken of.
    bool bRootRelative = false;
    int nRootFontSize = 0;
    int nRootEm = 0;
    int nRootEx = 0;
    HDC hDC = nullptr;
    StyleState styleCurrent;
    std::vector<StyleState> arrStyleStack;
    LOGFONT lfCurrent{};
    TEXTMETRIC tmCurrent{};
    std::unique_ptr<CStyleFonts> pStyleFonts;  // the fonts of the pass; owned
    HGDIOBJ hSavedFont = nullptr;
    int nSavedBkMode = 0;
    COLORREF crSavedText = 0;
    COLORREF crSavedBkgnd = 0;
    RECT rcInline{};
    LineInfo infoLine;
    CLineRecords arrLines;
    int nLine = 0;
    int nTable = -1;
    int nLinkCounter = -1;
    int nAnimation = -1;

    int nHoverLink = -2;  // link under the pointer, -2 for none
    std::vector<LinkArea> arrLinks;
    BOOL bRecordText = 0;
    std::vector<DrawnText> arrDrawnText;
    std::vector<AnimationInfo> arrAnimations;
    std::vector<TableLayout> arrTables;
    std::unique_ptr<CEffectPainter> pPainter;
    // Images loaded by the pass under way, released when it ends.
    ombrex::markup::PassImages passImages;
};

OMBREX_WIN32_END
