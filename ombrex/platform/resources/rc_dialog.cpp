// SPDX-License-Identifier: MIT
// DIALOG and DIALOGEX statements and their controls, with the default styles each control
// statement implies.
#include <ombrex/platform/resources/internal/rc_parser.h>
#include <ombrex/win32.h>

namespace ombrex::rc {
namespace {

constexpr std::uint32_t kChild = 0x40000000, kVisible = 0x10000000, kTabStop = 0x00010000,
                        kGroup = 0x00020000, kBorder = 0x00800000, kPopup = 0x80000000,
                        kSysMenu = 0x00080000, kCaption = 0x00C00000, kSetFont = 0x40;

enum class Form { Text, NoText, Icon, Control };

struct ControlKind {
    const char* keyword;
    const char* className;
    std::uint32_t style;
    Form form;
};

const ControlKind kControls[] = {
    {"LTEXT", "STATIC", 0x0000 | kGroup, Form::Text},
    {"CTEXT", "STATIC", 0x0001 | kGroup, Form::Text},
    {"RTEXT", "STATIC", 0x0002 | kGroup, Form::Text},
    {"ICON", "STATIC", 0x0003, Form::Icon},
    {"GROUPBOX", "BUTTON", 0x0007, Form::Text},
    {"PUSHBUTTON", "BUTTON", 0x0000 | kTabStop, Form::Text},
    {"DEFPUSHBUTTON", "BUTTON", 0x0001 | kTabStop, Form::Text},
    {"CHECKBOX", "BUTTON", 0x0002 | kTabStop, Form::Text},
    {"AUTOCHECKBOX", "BUTTON", 0x0003 | kTabStop, Form::Text},
    {"STATE3", "BUTTON", 0x0005 | kTabStop, Form::Text},
    {"AUTO3STATE", "BUTTON", 0x0006 | kTabStop, Form::Text},
    {"RADIOBUTTON", "BUTTON", 0x0004, Form::Text},
    {"AUTORADIOBUTTON", "BUTTON", 0x0009, Form::Text},
    {"EDITTEXT", "EDIT", 0x0000 | kBorder | kTabStop, Form::NoText},
    {"COMBOBOX", "COMBOBOX", 0x0001 | kTabStop, Form::NoText},
    {"LISTBOX", "LISTBOX", 0x0001 | kBorder, Form::NoText},
    {"SCROLLBAR", "SCROLLBAR", 0x0000, Form::NoText},
    {"CONTROL", "", 0, Form::Control},
};

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The standard classes are named in capitals, whatever the script wrote.
std::string ClassName(const std::string& name) {
    std::string u = Upper(name);
    for (const char* k : {"BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SCROLLBAR"})
        if (u == k) return u;
    return name;
}

}  // namespace

void Parser::Dialog(std::uint16_t id, const Token& at, bool extended) {
    DialogTemplate d;
    d.x = Coordinate("a dialog x");
    ExpectComma();
    d.y = Coordinate("a dialog y");
    ExpectComma();
    d.cx = Coordinate("a dialog width");
    ExpectComma();
    d.cy = Coordinate("a dialog height");
    if (extended && SkipComma()) Value();  // help id
    d.style = kPopup | kBorder | kSysMenu;
    bool caption = false, font = false;
    while (!IsName("BEGIN")) {
        if (IsName("STYLE")) {
            ++pos_;
            d.style = Style(0);
        } else if (IsName("EXSTYLE")) {
            ++pos_;
            d.exStyle = Style(0);
        } else if (IsName("CAPTION")) {
            ++pos_;
            d.caption = Text();
            caption = true;
        } else if (IsName("FONT")) {
            ++pos_;
            const Token ptTok = Peek();
            std::int32_t pt = static_cast<std::int32_t>(Value());
            if (pt <= 0 || pt > 1000)
                throw Error(
                    ptTok.file, ptTok.line,
                    "expected a point size between 1 and 1000, found " + std::to_string(pt));
            d.pointSize = pt;
            ExpectComma();
            d.fontFace = Text();
            // Weight, italic and character set of DIALOGEX fonts are read and not kept.
            for (int i = 0; i < 3 && SkipComma(); ++i) Value();
            font = true;
        } else if (IsName("MENU") || IsName("CLASS")) {
            ++pos_;
            if (Peek().kind == Token::End) Expected("a name or number");
            Take();
        } else if (IsName("LANGUAGE")) {
            ++pos_;
            Value();
            ExpectComma();
            Value();
        } else if (IsName("CHARACTERISTICS") || IsName("VERSION")) {
            ++pos_;
            Value();
        } else {
            Expected("a dialog option (STYLE, EXSTYLE, CAPTION, FONT) or BEGIN");
        }
    }
    ++pos_;
    if (caption) d.style |= kCaption;
    if (font) d.style |= kSetFont;
    while (!IsName("END")) {
        if (Peek().kind == Token::End) Expected("END to close the dialog");
        if (d.items.size() >= kMaxDialogItems)
            throw Error(Peek().file, Peek().line, "too many controls in one dialog");
        Control(d, extended);
    }
    ++pos_;
    Add(5, id, EncodeDialogTemplate(d), at);
}

void Parser::Control(DialogTemplate& dlg, bool extended) {
    const ControlKind* kind = nullptr;
    if (Peek().kind == Token::Name)
        for (const ControlKind& k : kControls)
            if (Peek().text == k.keyword) kind = &k;
    if (!kind)
        Expected(
            "a control (LTEXT, CTEXT, RTEXT, ICON, GROUPBOX, PUSHBUTTON, DEFPUSHBUTTON, "
            "CHECKBOX, AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON, EDITTEXT, COMBOBOX, "
            "LISTBOX, SCROLLBAR, CONTROL) or END");
    ++pos_;
    DialogItemTemplate it;
    it.className = kind->className;
    std::uint32_t base = kChild | kVisible | kind->style;
    if (kind->form != Form::NoText) {
        if (Peek().kind == Token::String) {
            it.text = Text();
        } else if (kind->form == Form::Icon || kind->form == Form::Control) {
            // A number names an icon resource.
            it.text.assign(1, '#').append(std::to_string(Value() & 0xFFFF));
        } else {
            Expected("the control's text in quotes");
        }
        ExpectComma();
    }
    it.id = static_cast<std::int32_t>(Value());
    ExpectComma();
    if (kind->form == Form::Control) {
        if (Peek().kind == Token::String) {
            it.className = ClassName(Take().text);
        } else if (Peek().kind == Token::Name) {
            it.className = ClassName(Take().text);
        } else {
            Expected("a window class name");
        }
        ExpectComma();
        it.style = Style(base);
        ExpectComma();
    }
    it.x = Coordinate("a control x");
    ExpectComma();
    it.y = Coordinate("a control y");
    bool more = true;
    if (kind->form == Form::Icon)
        more = SkipComma();
    else
        ExpectComma();
    if (more) {
        it.cx = Coordinate("a control width");
        ExpectComma();
        it.cy = Coordinate("a control height");
    }
    if (kind->form != Form::Control) {
        it.style = base;
        if (more && SkipComma()) {
            it.style = Style(base);
            if (SkipComma()) it.exStyle = Style(0);
        }
    } else if (SkipComma()) {
        it.exStyle = Style(0);
    }
    if (extended && SkipComma()) Value();  // help id
    dlg.items.push_back(std::move(it));
}

}  // namespace ombrex::rc
