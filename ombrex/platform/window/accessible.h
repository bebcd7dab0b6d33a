// SPDX-License-Identifier: MIT
// What assistive technology sees of the windows: a description of each window (and of the parts
// a control draws inside itself, such as links or palette cells), the actions it offers and the
// events that change it. The window layer describes its standard controls itself; a control of
// its own answers WM_GETOBJECT with an IAccessibleParts. A bridge to the desktop's accessibility
// bus (platform/a11y) registers itself as the sink; without one every hook costs a test of a
// null pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/window/user/window_types.h>

OMBREX_WIN32_BEGIN

// Asks a window for its IAccessibleParts (the result, or 0); wParam and lParam are 0.
inline constexpr UINT WM_GETOBJECT = 0x003D;

enum class AccRole : std::uint8_t {
    Unknown,
    Frame,
    Dialog,
    Panel,
    PushButton,
    CheckBox,
    RadioButton,
    ComboBox,
    Entry,
    PageTabList,
    PageTab,
    Label,
    Image,
    ScrollBar,
    Menu,
    MenuItem,
    ToolTip,
    Link,
    Table,
    TableCell,
    List,
    ListItem,
};

// States as bits.
inline constexpr std::uint32_t kAccEnabled = 1u << 0;
inline constexpr std::uint32_t kAccFocused = 1u << 1;
inline constexpr std::uint32_t kAccFocusable = 1u << 2;
inline constexpr std::uint32_t kAccChecked = 1u << 3;
inline constexpr std::uint32_t kAccSelected = 1u << 4;
inline constexpr std::uint32_t kAccSelectable = 1u << 5;
inline constexpr std::uint32_t kAccVisible = 1u << 6;
inline constexpr std::uint32_t kAccShowing = 1u << 7;
inline constexpr std::uint32_t kAccModal = 1u << 8;
inline constexpr std::uint32_t kAccActive = 1u << 9;
inline constexpr std::uint32_t kAccEditable = 1u << 10;
inline constexpr std::uint32_t kAccMultiLine = 1u << 11;
inline constexpr std::uint32_t kAccCheckable = 1u << 12;
inline constexpr std::uint32_t kAccDefault = 1u << 13;
inline constexpr std::uint32_t kAccFocusedPart =
    1u << 14;  // a part inside the window holds the keyboard focus

struct AccInfo {
    AccRole role = AccRole::Unknown;
    std::string name;  // UTF-8
    std::string description;
    std::uint32_t states = 0;
    RECT screen{};  // where it is on the screen, pixels
    std::vector<std::string> actions;
};

// A stretch of text drawn alike; offsets count characters (code points).
struct AccTextRun {
    int start = 0, end = 0;
    bool bold = false, italic = false, underline = false;
    COLORREF colour = 0;
    std::string face;
    int pixels = 0;  // the font's em height
};

struct AccLink {
    int start = 0, end = 0;  // character offsets of its text
    std::string target;
    int part = 0;  // the part that stands for it
};

struct AccText {
    std::string text;  // UTF-8
    std::vector<AccTextRun> runs;
    std::vector<AccLink> links;
};

// What a control of the program shows of itself beyond its window. Parts are numbered from 1;
// part 0 is the window itself.
class IAccessibleParts {
public:
    virtual ~IAccessibleParts() = default;
    // Adjusts the window's own description, which the layer filled in first.
    virtual void Describe(AccInfo& info) { (void)info; }
    virtual int PartCount() { return 0; }
    virtual AccInfo DescribePart(int part) {
        (void)part;
        return {};
    }
    // The part a part lies in (0: the window), for parts that hold parts, such as a grid's rows.
    virtual int PartParent(int part) {
        (void)part;
        return 0;
    }
    virtual bool DoAction(int part, int action) {
        (void)part, (void)action;
        return false;
    }
    // The window's text with its runs and links; false when it has no text of its own to read.
    virtual bool GetText(AccText& out) {
        (void)out;
        return false;
    }
};

enum class AccEvent : std::uint8_t {
    Created,    // a window came into being (hooked windows are described after WM_CREATE)
    Destroyed,  // the window goes away; it still answers queries during the call
    Shown,
    Hidden,
    Focus,         // the keyboard focus is on this window (or on its part)
    StateChanged,  // enabled, checked, selected...
    NameChanged,
    TextChanged,
    PartsChanged,  // the number or order of parts changed
    Activated,
    Deactivated,
};

class IAccessibleSink {
public:
    virtual ~IAccessibleSink() = default;
    virtual void OnAccessibleEvent(AccEvent event, HWND hwnd, int part) = 0;
    // Called by the message loop on each turn: the bridge answers what waits for it.
    virtual void Pump() = 0;
};

// A bridge library registers a factory when it is loaded; the layer calls it once, when the
// first window is made, and the factory returns null when no accessibility bus is there.
using AccessibleBridgeFactory = IAccessibleSink* (*)();
void RegisterAccessibleBridge(AccessibleBridgeFactory factory);

// A caption as a reader speaks it: without its mnemonic marks ("&&" is a real ampersand) and its
// tab-separated accelerator text. For controls that describe their own parts.
std::string SpokenCaption(const std::string& caption);

// The hook the layer and its controls call; nothing happens without a sink.
void NotifyAccessible(AccEvent event, HWND hwnd, int part = 0);
bool AccessibleActive();

// ---- Queries (the bridge's view)
// The top-level windows, or a window's children, in creation order.
std::vector<HWND> AccessibleChildren(HWND parent);
HWND AccessibleParent(HWND hwnd);
AccInfo DescribeAccessible(HWND hwnd, int part = 0);
int AccessiblePartCount(HWND hwnd);
int AccessiblePartParent(HWND hwnd, int part);
bool DoAccessibleAction(HWND hwnd, int part, int action);
bool GetAccessibleText(HWND hwnd, AccText& out);
// The message loop's turn for the bridge.
void AccessiblePump();
// Lets the message loop wake up for the bridge: thread-safe.
void WakeAccessible();

OMBREX_WIN32_END
