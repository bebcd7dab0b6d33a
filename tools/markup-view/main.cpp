// SPDX-License-Identifier: MIT
// markup-view: shows a markup file in a CMarkupStatic filling a resizable window, and reloads
// it when the file changes. Headless with --screenshot (or without a display).
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>
#include "tools/common/tool_args.h"
#include "tools/markup-view/view_options.h"

using markup_view::Options;

namespace {

// Turns the parsed options into one window, then either runs a message loop or captures the label
// once to a PNG. The frame keeps a reference to the options that main settled, so that object must
// outlive it. Open creates the window and its label, applies the options and loads the text, in
// that order. From then on a timer compares the file's stamp with the stored one and reloads the
// label when they differ. Destroying the window ends the message loop.
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMs = 250;

struct FileStamp {
    bool bExists = false;
    long long nSize = 0;
    long long nModified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// A failed stat gives the default stamp, so a missing file equals itself on later ticks and is not
// reloaded each time. When the file comes back, bExists flips and it is loaded.
FileStamp StampOf(const std::string& sPath) {
    struct stat st {};
    if (::stat(sPath.c_str(), &st) != 0) return {};
    return {true, (long long)st.st_size,
            (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

// The file's bytes, or a visible note when it cannot be read.
std::string ReadMarkup(const std::string& sPath) {
    std::ifstream in(sPath, std::ios::binary);
    if (!in) return "<font color=red>markup-view: cannot read " + sPath + "</font>";
    std::ostringstream s;
    // An empty file makes this insertion set the fail bit of s, but str() still returns an empty
    // string.
    s << in.rdbuf();
    return s.str();
}

void ApplyOptions(CMarkupStatic& c, const Options& o) {
    if (o.bUtf8) c.SetTextEncoding(CP_UTF8);
    if (o.margins) c.SetMargins(o.margins->first, o.margins->second);
    c.SetAlignment(o.nAlign);
    if (o.bNoWrap) c.SetWordWrap(FALSE);
    if (o.crBk) c.SetBkColor(*o.crBk);
    if (o.crBks) c.SetBkColors((*o.crBks)[0], (*o.crBks)[1], (*o.crBks)[2]);
    // The granularity travels only with SetBkEffect, so a value other than 5 calls it even without
    // --effect, then with effect 0. The literal must match the default in Options. The parser
    // keeps the value within 0 to 255, so the BYTE cast loses nothing.
    if (o.nEffect || o.nGranularity != 5)
        c.SetBkEffect(o.nEffect.value_or(0), BYTE(o.nGranularity));
    if (o.bCopyBackground) c.SetBkMode(1);
    if (o.frame == Options::Frame::kRect) c.SetRectFrame();
    if (o.frame == Options::Frame::kRound) c.SetRoundRectFrame(o.nRoundWidth, o.nRoundHeight);
    if (o.crFrame) c.SetFrameColor(*o.crFrame, o.nFrameWidth, o.nFrameHeight);
    if (o.crText) c.SetTextColor(*o.crText);
}

// The top-level window: keeps the label filling its client area and watches the file.
class CViewFrame : public CWnd {
public:
    CViewFrame(const Options& o) : options(o) {}

    bool Open() {
        // AdjustWindowRectEx grows this client rectangle to the outer one and can move left and
        // top below zero, hence the differences in CreateEx. With 8-pixel side borders, 0 to 480
        // becomes -8 to 488, a width of 496.
        RECT rc{0, 0, options.nWidth, options.nHeight};
        const DWORD dwStyle = WS_OVERLAPPEDWINDOW;
        ::AdjustWindowRectEx(&rc, dwStyle, FALSE, 0);
        const std::string sTitle = "markup-view - " + options.sFile;
        if (!CreateEx(0,
                      AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                          reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                      sTitle.c_str(), dwStyle, 40, 40, rc.right - rc.left, rc.bottom - rc.top,
                      nullptr, nullptr))
            return false;
        // A tab stop: Tab reaches the links, Enter or Space opens the focused one.
        const DWORD dwLabel =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (options.bDisabled ? WS_DISABLED : 0);
        HWND hLabel = ::CreateWindowEx(0, "Static", "", dwLabel, 0, 0, options.nWidth,
                                       options.nHeight, m_hWnd, nullptr, nullptr, nullptr);
        if (!hLabel || !label.SubclassWindow(hLabel)) return false;
        if (options.sFontFace) {
            // Without a size 9 is used: --font Arial gives a height of -9, --font Arial,12 gives
            // -12.
            LOGFONT lf{};
            // The body style takes the height as points, without its sign.
            lf.lfHeight = -(options.nFontPoints ? options.nFontPoints : 9);
            lf.lfWeight = options.bBold ? 700 : 400;
            lf.lfItalic = options.bItalic;
            std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", options.sFontFace->c_str());
            hFont = ::CreateFontIndirect(&lf);
            label.SetFont(hFont);
        }
        ApplyOptions(label, options);
        // Runs after ApplyOptions, so the encoding is set before the text arrives, and before the
        // timer starts, so the first tick has a stamp to compare with.
        Reload();
        SetTimer(kPollTimer, kPollMs);
        ShowWindow(SW_SHOW);
        return true;
    }
    ~CViewFrame() override {
        // The window goes first: OnDestroy takes the label with it, so the label no longer uses
        // the font when it is deleted.
        if (::IsWindow(m_hWnd)) DestroyWindow();
        if (hFont) ::DeleteObject(hFont);
    }
    CMarkupStatic& Label() { return label; }

protected:
    void Reload() {
        // The stamp is taken before the read. A write between the two then shows as a difference
        // at the next tick; the other order could record the new stamp with the old text.
        stamp = StampOf(options.sFile);
        label.SetWindowText(ReadMarkup(options.sFile));
    }
    void OnSize(UINT, int cx, int cy) {
        // WM_SIZE can arrive during CreateEx, before the label exists.
        if (::IsWindow(label.m_hWnd)) label.MoveWindow(0, 0, cx, cy);
    }
    void OnTimer(UINT_PTR nId) {
        if (nId == kPollTimer && StampOf(options.sFile) != stamp) Reload();
    }
    void OnDestroy() {
        KillTimer(kPollTimer);
        if (::IsWindow(label.m_hWnd)) label.DestroyWindow();
        ::PostQuitMessage(0);
    }

    const Options& options;
    CMarkupStatic label;
    HFONT hFont = nullptr;
    FileStamp stamp;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CViewFrame, CWnd)
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

// Without a display: the markup file's name with .png for its extension, here.
std::string HeadlessPngName(const std::string& sFile) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    std::string sName = sFile.substr(sFile.find_last_of('/') + 1);
    const std::size_t nDot = sName.find_last_of('.');
    // Only the last extension goes, and a leading dot does not start one: a.b.html gives a.b.png,
    // .html gives .html.png.
    if (nDot != std::string::npos && nDot > 0) sName.erase(nDot);
    return (sName.empty() ? std::string("markup-view") : sName) + ".png";
}

}  // namespace

int main(int argc, char** rawArgv) {
    ombrex::tools::ToolArgs args(argc, rawArgv);
    ombrex::tools::HandleHelpAndVersion("markup-view", args.argc(), args.argv(),
                                        markup_view::kUsage);
    const markup_view::ParseResult parsed = markup_view::ParseOptions(args.argc(), args.argv());
    if (parsed.options.bHelp) {
        std::fputs(markup_view::kUsage, stdout);
        return 0;
    }
    if (!parsed.sError.empty()) return ombrex::tools::UsageError("markup-view", parsed.sError);
    Options o = parsed.options;
    if (o.sResources && !ombrex::UseResourceBundleFile(*o.sResources)) {
        std::fprintf(stderr, "markup-view: cannot use the resource bundle %s\n",
                     o.sResources->c_str());
        return 1;
    }
    if (o.sScreenshot) ombrex::headless::InstallHeadless();
    // When headless is not yet installed, Current() is called for its effect, its result is
    // dropped, and the headless state is asked for again.
    const bool bHeadless = ombrex::headless::CurrentHeadless() != nullptr ||
                           (ombrex::backend::Current(), ombrex::headless::CurrentHeadless());
    // A display that was named but cannot be used is an error to report; without any, the
    // label goes to a picture.
    if (bHeadless && !o.sScreenshot && !ombrex::backend::DesktopRefusal().empty()) {
        std::fprintf(
            stderr, "markup-view: no display to show a window on (%s); use --screenshot FILE.png\n",
            ombrex::backend::DesktopRefusal().c_str());
        return 2;
    }
    if (bHeadless && !o.sScreenshot) o.sScreenshot = HeadlessPngName(o.sFile);

    auto frame = std::make_unique<CViewFrame>(o);
    if (!frame->Open()) {
        std::fprintf(stderr, "markup-view: cannot create the window\n");
        return 1;
    }
    if (o.sScreenshot) {
        ombrex::PumpMessagesUntilIdle();
        if (!ombrex::CaptureWindowPng(frame->Label().m_hWnd, *o.sScreenshot)) {
            std::fprintf(stderr, "markup-view: cannot write %s\n", o.sScreenshot->c_str());
            return 1;
        }
        std::printf("%s\n", o.sScreenshot->c_str());
        return 0;
    }
    // The dialog manager gives the keyboard to the label's links.
    MSG msg;
    // GetMessage returns 0 for the quit message and -1 on error; both end the loop.
    while (::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (::IsDialogMessage(frame->m_hWnd, &msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return 0;
}
