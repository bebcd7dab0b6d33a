// SPDX-License-Identifier: MIT
// The main dialog's types of content: the parameter controls each shows, the markup the Demo
// control gets, the info text of the call, the mask choices and the animation timer.
#include <cstdio>
#include <vector>

#include <ombrex/picker/colour_drop_down.h>
#include <ombrex/platform/shell/shell.h>
#include <ombrex/win32.h>
#include "tests/demo/demo_fixture.h"

namespace demotest {
namespace {

// The Demo control's markup for an image tag with the default sizes.
std::string Sized(const std::string& tag) {
    // The caller passes the tag without its closing bracket: "<icon idres=131" becomes "<icon
    // idres=131 width=100% height=100%>".
    return tag + " width=100% height=100%>";
}

TEST_F(DemoTest, StartsWithTheFrogAndItsInfo) {
    EXPECT_EQ(dlg->nType, 0);
    EXPECT_EQ(::SendMessage(Item(IDC_TYPE_ICON), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized("<icon idres=131"));
    EXPECT_EQ(InfoBody(), Info("SetIcon(nID)", "SetIcon(131)"));
    EXPECT_EQ(Text(Item(IDC_CAPTION)), "Go to Pelmora");
    // rfind with position 0 looks only at the start of the text, so this checks a prefix and
    // leaves open what may follow it.
    EXPECT_EQ(Text(Item(IDC_URL)).rfind("https://example.org/ombrex", 0), 0u);
    // 0xFF000000 means that no colour of one's own has been chosen. Its high byte keeps it apart
    // from black, which is 0, and with the mask switched on it leads to the magenta default.
    EXPECT_EQ(dlg->crMask, 0xFF000000u);
    EXPECT_EQ(dlg->pickerMask.GetChosenColour(), 0xFF000000u);
}

// What the dialog must show for one type. An empty items list means that the type leaves the
// resource list as it was; a null szFrameLabel means that label and edit are not checked.
struct TypeCase {
    int nType;
    bool bId, bFrameRate, bLink, bMask;
    std::vector<std::string> items;
    const char* szFrameLabel;  // label and edit text, for the types that show them
    const char* szFrameText;
};
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << "type " << c.nType;
}

// The type number is added to IDC_TYPE_ICON to find the button, so the numbers must follow the
// order of the button ids. Types 2 and 3 share one label and edit, once for an index and once for
// a frame rate.
const TypeCase kTypeCases[] = {
    {0,
     true,
     false,
     false,
     false,
     {"131 - Frog", "130 - Help", "129 - Mail", "132 - Stop"},
     nullptr,
     nullptr},
    {1, true, false, false, true, {"137 - Pelmora", "136 - Dragon"}, nullptr, nullptr},
    {2, true, true, false, true, {"134 - Smiles"}, "Index :", "0"},
    {3, true, true, false, true, {"135 - Globe"}, "FrameRate :", "200"},
    {4, false, false, true, false, {}, nullptr, nullptr},
    {5, true, false, false, false, {"101 - About"}, nullptr, nullptr},
    {6, false, false, false, false, {}, nullptr, nullptr},
};

// Uses WithParamInterface because DemoTest already brings the test base class; TestWithParam would
// bring a second one.
class TypeTest : public DemoTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypeTest, ShowsItsParameterControls) {
    const TypeCase& c = GetParam();
    // Come from a type with a different list, so that "unchanged" lists show.
    Click(c.nType == 1 ? IDC_TYPE_ICON : IDC_TYPE_BITMAP);
    // Reads the list before the type is chosen. Types 4 and 6 must leave exactly these entries
    // behind, and the other types must replace them.
    std::vector<std::string> before;
    for (int i = 0; i < ::SendMessage(Item(IDC_ID), CB_GETCOUNT, 0, 0); ++i) {
        char buf[64] = {};
        ::SendMessage(Item(IDC_ID), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
        before.push_back(buf);
    }
    Click(IDC_TYPE_ICON + c.nType);
    EXPECT_EQ(dlg->nType, c.nType);

    EXPECT_EQ(Visible(IDC_LABEL_ID), c.bId);
    EXPECT_EQ(Visible(IDC_ID), c.bId);
    EXPECT_EQ(Visible(IDC_LABEL_FRAMERATE), c.bFrameRate);
    EXPECT_EQ(Visible(IDC_FRAMERATE), c.bFrameRate);
    for (int id : {IDC_LABEL_URL, IDC_URL, IDC_LABEL_CAPTION, IDC_CAPTION})
        EXPECT_EQ(Visible(id), c.bLink) << id;
    EXPECT_EQ(Visible(IDC_MASK), c.bMask);
    EXPECT_EQ(Visible(IDC_MASK_COLOR), c.bMask);

    std::vector<std::string> items;
    for (int i = 0; i < ::SendMessage(Item(IDC_ID), CB_GETCOUNT, 0, 0); ++i) {
        char buf[64] = {};
        ::SendMessage(Item(IDC_ID), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
        items.push_back(buf);
    }
    // For types that fill the list, the order counts as well as the entries, since the first one
    // is what gets selected and shown.
    EXPECT_EQ(items, c.items.empty() ? before : c.items);
    if (!c.items.empty()) {
        EXPECT_EQ(::SendMessage(Item(IDC_ID), CB_GETCURSEL, 0, 0), 0);
    }
    if (c.szFrameLabel) {
        EXPECT_EQ(Text(Item(IDC_LABEL_FRAMERATE)), c.szFrameLabel);
        EXPECT_EQ(Text(Item(IDC_FRAMERATE)), c.szFrameText);
    }
    // Only Custom Text takes typing in the big edit.
    const bool bReadOnly = (::GetWindowLong(Item(IDC_CUSTOM_TEXT), GWL_STYLE) & ES_READONLY) != 0;
    // ES_READONLY is read from the live window style, so this checks the edit itself and not a
    // flag of the dialog.
    EXPECT_EQ(bReadOnly, c.nType != 6);
}

INSTANTIATE_TEST_SUITE_P(EveryType, TypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite; "Type3" meets both.
                             return "Type" + std::to_string(info.param.nType);
                         });

// Off leaves the check box alone, Default ticks it and keeps the picker's default, and Own ticks
// it and then picks kOwn.
enum class Mask { Off, Default, Own };

// One call as the dialog presents it: the markup it produces and the text that explains it.
// Checking both from the same row keeps the explanation in step with what was really done.
struct InfoCase {
    const char* szName;
    int nType;
    Mask mask;
    std::string demo;  // markup of the Demo control
    std::string info;  // markup of the Info control, inside its Verdana font
};
// Test logs name the case instead of dumping its bytes.
void PrintTo(const InfoCase& c, std::ostream* os) {
    *os << c.szName;
}

// Its three bytes all differ, so a swap of red and blue would show in the markup.
constexpr COLORREF kOwn = 0x123456;

// The mask decides the form of the example call: -1 for none, no argument for the default, a hex
// value for a chosen colour. A NULL size is written only where a mask argument follows it, so the
// default image list reads "SetImageList(134, 0)". In the Custom row the Demo control is still
// empty, because choosing the type applies no text.
const InfoCase kInfoCases[] = {
    {"Icon", 0, Mask::Off, Sized("<icon idres=131"), Info("SetIcon(nID)", "SetIcon(131)")},
    {"BitmapNoMask", 1, Mask::Off, Sized("<bmp idres=137"),
     Info("SetBitmap(nID, -1)", "SetBitmap(137, -1)")},
    {"BitmapDefault", 1, Mask::Default, Sized("<bmp idres=137 mask=0xFF00FF"),
     Info("SetBitmap(nID)", "SetBitmap(137)")},
    {"BitmapOwn", 1, Mask::Own, Sized("<bmp idres=137 mask=0x123456"),
     Info("SetBitmap(nID, crMaskColor)", "SetBitmap(137, 0x123456)")},
    {"ImageListNoMask", 2, Mask::Off, Sized("<ilst index=0 idres=134"),
     Info("SetImageList(nID, nIndex, szSize, -1)", "SetImageList(134, 0, NULL, -1)")},
    {"ImageListDefault", 2, Mask::Default, Sized("<ilst index=0 idres=134 mask=0xFF00FF"),
     Info("SetImageList(nID, nIndex, szSize)", "SetImageList(134, 0)")},
    {"ImageListOwn", 2, Mask::Own, Sized("<ilst index=0 idres=134 mask=0x123456"),
     Info("SetImageList(nID, nIndex, szSize, crMaskColor)",
          "SetImageList(134, 0, NULL, 0x123456)")},
    {"AnimationNoMask", 3, Mask::Off, Sized("<ilst index=0 idres=135 speed=1"),
     Info("SetAnimation(nID, szSize, -1)<br>SetFrameRate(nFrameRate)",
          "SetAnimation(135, NULL, -1)<br><t>SetFrameRate(200)")},
    {"AnimationDefault", 3, Mask::Default, Sized("<ilst index=0 idres=135 mask=0xFF00FF speed=1"),
     Info("SetAnimation(nID, szSize)<br>SetFrameRate(nFrameRate)",
          "SetAnimation(135)<br><t>SetFrameRate(200)")},
    {"AnimationOwn", 3, Mask::Own, Sized("<ilst index=0 idres=135 mask=0x123456 speed=1"),
     Info("SetAnimation(nID, szSize, crMaskColor)<br>SetFrameRate(nFrameRate)",
          "SetAnimation(135, NULL, 0x123456)<br><t>SetFrameRate(200)")},
    {"Hyperlink", 4, Mask::Off, "<a href=\"https://example.org/ombrex\">Go to Pelmora</a>",
     Info("SetHyperlink(sCaption, sURL)",
          "SetHyperlink(\"Go to Pelmora\", \"https://example.org/ombrex\")")},
    {"String", 5, Mask::Off, "<string idres=101>",
     Info("SetWindowText(\"<<string idres=nID>\")", "SetWindowText(\"<<string idres=101>\")")},
    {"Custom", 6, Mask::Off, "", Info("SetWindowText(sHtmlString)", "SetWindowText(\"Example\")")},
};

class InfoTest : public DemoTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(InfoTest, GivesTheDemoAndInfoControlsTheCallOfItsCase) {
    const InfoCase& c = GetParam();
    Click(IDC_TYPE_ICON + c.nType);
    // Rows for types without mask controls all use Off, so the hidden check box is never clicked.
    if (c.mask != Mask::Off) {
        Click(IDC_MASK);
        ASSERT_EQ(dlg->bMask, 1);
    }
    // Comes after the tick, since the picker is disabled until the box is checked.
    if (c.mask == Mask::Own) PickColour(dlg->pickerMask, kOwn);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), c.demo);
    EXPECT_EQ(InfoBody(), c.info);
    // Only the animation rows have a timer to stop, so the result is ignored here.
    StopAnimationTimer();
}

INSTANTIATE_TEST_SUITE_P(EveryRow, InfoTest, ::testing::ValuesIn(kInfoCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(DemoTest, TheHyperlinkIsReachedAndOpenedByKeyboard) {
    std::vector<std::string> launched;
    // The observer holds a reference to the local vector, so it has to be removed before the test
    // ends; that happens below, right after the key has been handled.
    ombrex::SetLaunchObserver([&launched](const std::vector<std::string>& argv) {
        // The address is the last argument of the launch. The check for an empty list is needed
        // because back() on an empty vector is undefined.
        launched.push_back(argv.empty() ? "" : argv.back());
        return true;
    });
    Click(IDC_TYPE_HYPERLINK);
    // Tab leaves the type buttons for the Demo control, which focuses its link.
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(::GetFocus(), Item(IDC_DEMO));
    // Links are counted from 0, so this is the first and only link of the caption.
    EXPECT_EQ(dlg->ctrlDemo.GetFocusLink(), 0);
    screen->PressKey(VK_RETURN);
    Pump();
    ombrex::SetLaunchObserver(nullptr);
    // Comparing the whole vector also catches a second launch from the same key press.
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/ombrex"});
}

TEST_F(DemoTest, ChoosingAnotherResourceShowsIt) {
    Click(IDC_TYPE_BITMAP);
    // Index 1 is "136 - Dragon", the second entry of the bitmap list. Both the image and the
    // explained call must follow the new number.
    ChooseItem(Item(IDC_ID), 1);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized("<bmp idres=136"));
    EXPECT_EQ(InfoBody(), Info("SetBitmap(nID, -1)", "SetBitmap(136, -1)"));
}

TEST_F(DemoTest, MaskCheckBoxEnablesThePickerAndItsDefaultIsMagenta) {
    Click(IDC_TYPE_BITMAP);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_MASK_COLOR)));
    Click(IDC_MASK);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_MASK_COLOR)));

    // A colour of the palette: the picker's popup reports it and the bitmap takes it.
    Click(IDC_MASK_COLOR);
    CColourDropDown* popup = dlg->pickerMask.GetPopup();
    // Ends the test when no popup opened, since the lines below use the pointer.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetDefaultCaption(), "Default");
    RECT cell{};
    // The rectangle is in the popup's own coordinates. It is mapped to the screen as two points,
    // because the simulated mouse clicks at screen positions.
    ASSERT_TRUE(popup->GetItemRect(0, &cell));
    ::MapWindowPoints(popup->m_hWnd, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    screen->Click({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    Pump();
    // Picking a cell must close the popup, so the pointer taken above is not used again after this
    // line.
    ASSERT_EQ(dlg->pickerMask.GetPopup(), nullptr);
    // The test does not assume which colour the first cell has. It asks the picker and builds the
    // expected mask from the answer.
    const COLORREF first = dlg->pickerMask.GetChosenColour();
    EXPECT_EQ(dlg->crMask, first);
    char own[16];
    std::snprintf(own, sizeof own, "0x%06X", static_cast<unsigned>(first));
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized(std::string("<bmp idres=137 mask=") + own));

    // Its "Default" item gives the magenta mask.
    Click(IDC_MASK_COLOR);
    // The second click opens a new popup, so the pointer has to be fetched again.
    popup = dlg->pickerMask.GetPopup();
    ASSERT_NE(popup, nullptr);
    RECT box = popup->GetDefaultBox();
    ::MapWindowPoints(popup->m_hWnd, nullptr, reinterpret_cast<POINT*>(&box), 2);
    screen->Click({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    Pump();
    // The default item stores 0xFF000000, and only the markup turns it into 0xFF00FF. The info
    // text accordingly shows the call without a mask argument.
    EXPECT_EQ(dlg->crMask, 0xFF000000u);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized("<bmp idres=137 mask=0xFF00FF"));
    EXPECT_EQ(InfoBody(), Info("SetBitmap(nID)", "SetBitmap(137)"));

    // Black is a colour of its own, not "no mask".
    PickColour(dlg->pickerMask, 0);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized("<bmp idres=137 mask=0x000000"));
    Click(IDC_MASK);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_MASK_COLOR)));
    // Unticking the box drops the mask attribute altogether, although a colour had been picked.
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized("<bmp idres=137"));
}

TEST_F(DemoTest, CustomTextIsAppliedAtEveryApply) {
    Click(IDC_TYPE_CUSTOM);
    TypeInto(Item(IDC_CUSTOM_TEXT), "<b>bold</b>");
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "");  // typing alone applies nothing
    Click(IDC_APPLY);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "<b>bold</b>");
    TypeInto(Item(IDC_CUSTOM_TEXT), "<string idres=102>");
    // A second apply with other text must replace the first; the type has not changed in between.
    Click(IDC_APPLY);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "<string idres=102>");
    // Other types ignore the edit, which is then read-only.
    Click(IDC_TYPE_TEXT);
    // Resource 101 replaces the 102 still standing in the edit.
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "<string idres=101>");
}

// Custom Text takes any script as the desktop's text input delivers it, and the label shows it
// in UTF-8; the other contents stay code page 1252.
TEST_F(DemoTest, CustomTextTakesAnyScript) {
    const std::string sTyped =
        "<b>\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1</b> \xE6\x97\xA5\xE6\x9C\xAC "
        "caf\xC3\xA9";  // Ελλάδα 日本 café
    Click(IDC_TYPE_CUSTOM);
    Click(Item(IDC_CUSTOM_TEXT));
    ::SendMessage(Item(IDC_CUSTOM_TEXT), EM_SETSEL, 0, -1);
    screen->InputText(sTyped);
    Pump();
    EXPECT_EQ(Text(Item(IDC_CUSTOM_TEXT)), sTyped);
    Click(IDC_APPLY);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), sTyped);
    EXPECT_EQ(dlg->ctrlDemo.GetTextEncoding(), static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(::GetWindowTextUtf8(dlg->ctrlDemo.m_hWnd), sTyped);
    Click(IDC_TYPE_TEXT);
    EXPECT_EQ(dlg->ctrlDemo.GetTextEncoding(), static_cast<UINT>(CP_ACP));
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "<string idres=101>");
}

TEST_F(DemoTest, AnimationRunsOnlyWhileAnimationIsChosen) {
    Click(IDC_TYPE_ANIMATION);
    // Stops here unless there is exactly one animation, since the lines below index element 0.
    ASSERT_EQ(dlg->ctrlDemo.GetRenderer().GetAnimations().size(), 1u);
    // The rate is a period in milliseconds. At 200 nothing moves after 190, the next 10 bring
    // frame 1, and 400 more bring two further frames, 3 in all.
    Wait(190);
    EXPECT_EQ(dlg->ctrlDemo.GetRenderer().GetAnimations()[0].nFrame, 0);
    Wait(10);
    EXPECT_EQ(dlg->ctrlDemo.GetRenderer().GetAnimations()[0].nFrame, 1);
    Wait(400);
    EXPECT_EQ(dlg->ctrlDemo.GetRenderer().GetAnimations()[0].nFrame, 3);

    // Leaving Animation stops the timer before the new content is set.
    Click(IDC_TYPE_IMAGELIST);
    // False means there was no timer left to kill, so the change of type had already ended it.
    EXPECT_FALSE(StopAnimationTimer());

    // Coming back restarts it with the rate in the edit, and a typed rate takes over.
    Click(IDC_TYPE_ANIMATION);
    // Typing alone changes nothing yet; the new rate counts from the click on Apply.
    TypeInto(Item(IDC_FRAMERATE), "50");
    Click(IDC_APPLY);
    EXPECT_EQ(InfoBody(), Info("SetAnimation(nID, szSize, -1)<br>SetFrameRate(nFrameRate)",
                               "SetAnimation(135, NULL, -1)<br><t>SetFrameRate(50)"));
    Wait(100);
    // Apply starts again at frame 0, and 100 ms at a period of 50 make two frames.
    EXPECT_EQ(dlg->ctrlDemo.GetRenderer().GetAnimations()[0].nFrame, 2);
    // This time a timer must be found: the animation was still running, and the call stops it.
    EXPECT_TRUE(StopAnimationTimer());
}

TEST_F(DemoTest, AFrameRateThatIsNotANumberReadsZero) {
    Click(IDC_TYPE_ANIMATION);
    // The edit takes digits only from the keyboard; text can still arrive by other means.
    TypeInto(Item(IDC_FRAMERATE), "x9");
    // The keyboard path drops the "x" and keeps the "9". The text is then set directly, which gets
    // past that filter.
    EXPECT_EQ(Text(Item(IDC_FRAMERATE)), "9");
    ::SetWindowText(Item(IDC_FRAMERATE), "fast");
    Click(IDC_APPLY);
    // "fast" has no leading digits, so the rate is read as 0 and shown that way in the example
    // call.
    EXPECT_EQ(InfoBody(), Info("SetAnimation(nID, szSize, -1)<br>SetFrameRate(nFrameRate)",
                               "SetAnimation(135, NULL, -1)<br><t>SetFrameRate(0)"));
    // Rate 0: the first frame, standing still.
    Wait(1000);
    EXPECT_EQ(dlg->ctrlDemo.GetRenderer().GetAnimations()[0].nFrame, 0);
    // A rate of 0 must not start a timer at all, which is more than a frame that happens to stand
    // still.
    EXPECT_FALSE(StopAnimationTimer());

    Click(IDC_TYPE_IMAGELIST);
    ::SetWindowText(Item(IDC_FRAMERATE), "7th");
    Click(IDC_APPLY);
    // Leading digits count and the rest is dropped, so "7th" gives index 7. The same edit holds
    // the index for image lists.
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), Sized("<ilst index=7 idres=134"));
}

}  // namespace
}  // namespace demotest
