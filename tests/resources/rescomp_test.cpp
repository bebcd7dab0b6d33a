// SPDX-License-Identifier: MIT
// The resource script compiler: what a script becomes, and the errors bad scripts get.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>

#include <ombrex/platform/resources/rc_compiler.h>
#include <ombrex/win32.h>
#include "tests/resources/test_images.h"

namespace ombrex::test {
namespace {

// Scripts and their files in memory.
struct Files {
    // Keys are the exact path strings the compiler asks for. SampleProject's script names
    // "pics\\smiles.bmp" with an escaped backslash, while the key here is "pics/smiles.bmp", so a
    // lookup succeeds only once the path has forward slashes.
    std::map<std::string, Bytes> files;
    void Add(const std::string& name, const std::string& text) {
        files[name] = Bytes(text.begin(), text.end());
    }
    // The reader holds a pointer to this object, so the options must not outlive it. An unknown
    // name returns false and leaves the output alone, which the compiler takes as a file that
    // cannot be read.
    ScriptOptions Options() const {
        ScriptOptions o;
        o.read = [this](const std::string& p, std::vector<std::uint8_t>& out) {
            auto it = files.find(p);
            if (it == files.end()) return false;
            out = it->second;
            return true;
        };
        return o;
    }
};

// The result points into r.entries and is good only while r lives unchanged. Null means that no
// entry has this type and id, so callers check it before use.
const std::vector<std::uint8_t>* Find(const ScriptResult& r, std::uint16_t type, std::uint16_t id) {
    for (const BundleEntry& e : r.entries)
        if (e.type == type && e.id == id) return &e.bytes;
    return nullptr;
}

// One script that exercises each kind of statement the success test looks at. The values here and
// the numbers in CompilesEveryKindOfStatement belong together, so change them as a pair.
Files SampleProject() {
    Files f;
    f.Add("resource.h",
          "#ifndef RESOURCE_H\n#define RESOURCE_H\n"
          "#define IDR_MAINFRAME 128\n#define IDB_SMILES 134\n#define IDD_MAIN 102\n"
          "#define IDC_COMBO 1010\n#define IDS_ABOUT 101\n#endif\n");
    // The two images differ in size and depth, so the test can tell from the second directory
    // entry (32 wide, 4 bits) that order and fields survived. The 256 pixels are 16 x 16.
    f.files["icons/app.ico"] = IcoFile({
        {16, 16, 32, IconImage32(16, 16, std::vector<std::uint32_t>(256, 0xFFFF0000), {})},
        {32, 32, 4, IconImage4(32, 32, 0x00FF00)},
    });
    // Three pixels in one row, as palette indices 0, 1, 0. The colour count of 2 in the header has
    // to match the two table entries, since the pixel bits follow right after the table.
    f.files["pics/smiles.bmp"] =
        BmpFile(InfoHeader(40, 3, 1, 8, BI_RGB, 2), {}, Table({0xFF0000, 0x0000FF}),
                PackRows({{0, 1, 0}}, 8, false));
    // The odd spellings are deliberate inputs: commas in the string table are optional,
    // DISCARDABLE has no effect on the checks, neighbouring strings join, a size may be an
    // expression such as (50 + 50), and 0x32 is 50. <windows.h> is not among the files, yet its
    // style names and IDC_STATIC must still resolve.
    f.Add("main.rc",
          "// The demo's resources\n"
          "#include \"resource.h\"\n"
          "#include <windows.h>\n"
          "IDR_MAINFRAME ICON \"icons/app.ico\"\n"
          "IDB_SMILES BITMAP DISCARDABLE \"pics\\\\smiles.bmp\"\n"
          "STRINGTABLE\n"
          "BEGIN\n"
          "    IDS_ABOUT \"&About Ombrex_demo...\"\n"
          "    102, \"Say \"\"hi\"\"\\tnow\\n\"\n"
          "    103 \"caf\xC3\xA9\" \" bar\"\n"
          "END\n"
          "IDD_MAIN DIALOGEX 0, 0, 320, 200\n"
          "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
          "EXSTYLE WS_EX_APPWINDOW\n"
          "CAPTION \"Ombrex demo\"\n"
          "FONT 8, \"MS Sans Serif\"\n"
          "{\n"
          "    LTEXT \"Resource:\", IDC_STATIC, 7, 7, 50, 8\n"
          "    COMBOBOX IDC_COMBO, 60, 5, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL\n"
          "    ICON IDR_MAINFRAME, -1, 170, 5\n"
          "    EDITTEXT 1011, 7, 30, 100, 14, ES_AUTOHSCROLL | NOT WS_BORDER\n"
          "    CONTROL \"Custom\", 1012, \"button\", BS_AUTORADIOBUTTON | WS_GROUP, 7, 50, 60, 10, "
          "WS_EX_CLIENTEDGE\n"
          "    DEFPUSHBUTTON \"OK\", IDOK, 263, 7, 50, 14\n"
          "    GROUPBOX \"Group\", -1, 7, 70, (50 + 50), 0x32\n"
          "}\n"
          "300 RCDATA BEGIN 1, 2L, \"ab\" END\n");
    return f;
}

TEST(Rescomp, CompilesEveryKindOfStatement) {
    Files f = SampleProject();
    ScriptResult r = CompileResourceScript("main.rc", f.Options());
    ASSERT_TRUE(r.ok) << r.error;
    // Files are listed in the order they are first needed, the script itself first. <windows.h> is
    // absent because it was never read as a file.
    EXPECT_EQ(r.dependencies, (std::vector<std::string>{"main.rc", "resource.h", "icons/app.ico",
                                                        "pics/smiles.bmp"}));

    // Resources are looked up by the platform's numeric types: 14 is an icon group, 3 a single
    // icon, 2 a bitmap, 6 a string, 10 raw data and 5 a dialog.
    const auto* group = Find(r, 14, 128);
    ASSERT_NE(group, nullptr);
    auto dir = DecodeIconGroup(group->data(), group->size());
    ASSERT_TRUE(dir);
    ASSERT_EQ(dir->size(), 2u);
    EXPECT_EQ((*dir)[1].width, 32);
    EXPECT_EQ((*dir)[1].bpp, 4);
    // One ICON statement becomes several entries: the group under the script's id, and each image
    // under an id that the group's directory supplies. The directory's byte count must equal the
    // size of the image it points to.
    ASSERT_NE(Find(r, 3, (*dir)[1].iconId), nullptr);
    EXPECT_EQ(Find(r, 3, (*dir)[1].iconId)->size(), (*dir)[1].bytes);
    EXPECT_NE(Find(r, 2, 134), nullptr);

    auto str = [&](std::uint16_t id) {
        const auto* b = Find(r, 6, id);
        return b ? std::string(b->begin(), b->end()) : std::string("<none>");
    };
    EXPECT_EQ(str(101), "&About Ombrex_demo...");
    // A doubled quote in the script is one quote in the text, and \t and \n become a tab and a
    // newline.
    EXPECT_EQ(str(102), "Say \"hi\"\tnow\n");
    EXPECT_EQ(str(103), "caf\xE9 bar");  // UTF-8 in the script, code page 1252 in the bundle

    const auto* raw = Find(r, 10, 300);
    ASSERT_NE(raw, nullptr);
    // A plain number takes two bytes, low byte first, and the L suffix makes it four. So 1, 2L
    // gives 1 0 and 2 0 0 0, and the string adds its two characters with no terminating zero.
    EXPECT_EQ(*raw, (Bytes{1, 0, 2, 0, 0, 0, 'a', 'b'}));

    const auto* dlgBytes = Find(r, 5, 102);
    ASSERT_NE(dlgBytes, nullptr);
    auto d = DecodeDialogTemplate(dlgBytes->data(), dlgBytes->size());
    ASSERT_TRUE(d);
    // The first value is WS_POPUP 0x80000000, WS_CAPTION 0x00C00000, WS_SYSMENU 0x00080000 and
    // DS_MODALFRAME 0x80 put together.
    EXPECT_EQ(d->style, 0x80C80080u | 0x40u);  // the FONT statement adds DS_SETFONT
    EXPECT_EQ(d->exStyle, 0x00040000u);
    EXPECT_EQ(d->cx, 320);
    EXPECT_EQ(d->caption, "Ombrex demo");
    EXPECT_EQ(d->fontFace, "MS Sans Serif");
    EXPECT_EQ(d->pointSize, 8);
    // Each expected style is the control's defaults joined with what the script adds. All start
    // from WS_CHILD and WS_VISIBLE, 0x50000000. The combo box then gets a tab stop 0x10000,
    // WS_VSCROLL 0x200000 and CBS_DROPDOWNLIST 3, which makes 0x50210003. NOT takes a default
    // away: the edit field has no border bit 0x800000. An icon control keeps its resource number
    // as the text "#128", and its omitted size reads as 0.
    struct Want {
        const char* cls;
        const char* text;
        int id;
        DWORD style;
        DWORD exStyle;
        int x, y, cx, cy;
    } want[] = {
        {"STATIC", "Resource:", -1, 0x50020000, 0, 7, 7, 50, 8},
        {"COMBOBOX", "", 1010, 0x50210003, 0, 60, 5, 100, 80},
        {"STATIC", "#128", -1, 0x50000003, 0, 170, 5, 0, 0},
        {"EDIT", "", 1011, 0x50010080, 0, 7, 30, 100, 14},
        {"BUTTON", "Custom", 1012, 0x50020009, 0x200, 7, 50, 60, 10},
        {"BUTTON", "OK", 1, 0x50010001, 0, 263, 7, 50, 14},
        {"BUTTON", "Group", -1, 0x50000007, 0, 7, 70, 100, 50},
    };
    // This must be an ASSERT, because the loop below indexes d->items by the length of want.
    ASSERT_EQ(d->items.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const DialogItemTemplate& it = d->items[i];
        EXPECT_EQ(it.className, want[i].cls);
        EXPECT_EQ(it.text, want[i].text);
        EXPECT_EQ(it.id, want[i].id);
        EXPECT_EQ(it.style, want[i].style);
        EXPECT_EQ(it.exStyle, want[i].exStyle);
        // Comparing the four numbers as one vector shows the whole rectangle when any of them is
        // off.
        EXPECT_EQ((std::vector<int>{it.x, it.y, it.cx, it.cy}),
                  (std::vector<int>{want[i].x, want[i].y, want[i].cx, want[i].cy}));
    }
}

TEST(Rescomp, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"128 ICON", "main.rc:1: expected a file name in quotes, found the end of the file"},
        {"\n128 ICON \"missing.ico\"", "main.rc:2: cannot read icon file \"missing.ico\""},
        {"128 WIDGET \"x\"",
         "main.rc:1: expected a resource type (ICON, BITMAP, RCDATA, DIALOG or DIALOGEX) after "
         "128, found \"WIDGET\""},
        {"IDI_NOPE ICON \"a.ico\"",
         "main.rc:1: expected a number or a defined name, found undefined name \"IDI_NOPE\""},
        {"0 ICON \"a.ico\"", "main.rc:1: expected a resource number between 1 and 65535, found 0"},
        {"STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND",
         "main.rc:4: string 1 is defined twice (first at main.rc:3)"},
        {"STRINGTABLE BEGIN 1 \"a\"",
         "main.rc:1: expected END to close the STRINGTABLE, found the end of the file"},
        {"STRINGTABLE BEGIN\n 1 \"abc\nEND", "main.rc:2: unterminated string"},
        {"STRINGTABLE BEGIN 1 \"\xE4\xB8\xAD\" END",
         "main.rc:1: expected text in code page 1252; character U+4E2D has no byte there"},
        {"1 DIALOG 0, 0 100, 100", "main.rc:1: expected \",\", found number 100"},
        {"1 DIALOG 0, 0, 40000, 10",
         "main.rc:1: expected a dialog width between -32768 and 32767, found 40000"},
        {"1 DIALOG 0, 0, 10, 10\nTITLE \"x\"",
         "main.rc:2: expected a dialog option (STYLE, EXSTYLE, CAPTION, FONT) or BEGIN, found "
         "\"TITLE\""},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTON \"x\", 1, 0, 0, 1, 1\nEND",
         "main.rc:3: expected a control (LTEXT, CTEXT, RTEXT, ICON, GROUPBOX, PUSHBUTTON, "
         "DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX, RADIOBUTTON, AUTORADIOBUTTON, EDITTEXT, "
         "COMBOBOX, LISTBOX, SCROLLBAR, CONTROL) or END, found \"BUTTON\""},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT 5, 1, 0, 0, 1, 1\nEND",
         "main.rc:3: expected the control's text in quotes, found number 5"},
        {"1 DIALOG 0,0,10,10 STYLE WS_POPUP | (WS_CHILD",
         "main.rc:1: expected \")\", found the end of the file"},
        {"1 ICON \"notes.txt\"",
         "main.rc:1: expected an icon file (ICO or PNG), \"notes.txt\" is not one"},
        {"1 BITMAP \"notes.txt\"",
         "main.rc:1: expected a bitmap file (BMP or PNG), \"notes.txt\" is not one"},
        {"#include \"nope.h\"", "main.rc:1: cannot find included file \"nope.h\""},
        {"#include \"ids.h\"\n1 ICON \"a.ico\"",
         "ids.h:2: expected a preprocessor directive, found #bogus"},
        {"#ifdef X\n1 ICON \"a.ico\"\n", "main.rc:3: expected #endif before the end of the file"},
        {"#endif", "main.rc:1: #endif without #if"},
        {"#define F(x) x",
         "main.rc:1: expected a plain #define (macros with arguments are not supported)"},
        {"#include \"main.rc\"", "main.rc:1: includes nested too deeply"},
        {"1 ICON \"a.ico\"\n1 ICON \"a.ico\"",
         "main.rc:2: ICON 1 is defined twice (first at main.rc:1)"},
        {"1 ICON @", "main.rc:1: unexpected character @"},
        {"1 RCDATA BEGIN 0x1FFFFFFFF END", "main.rc:1: number 0x1FFFFFFFF does not fit in 32 bits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets fresh files, so nothing carries over from one script to the next.
        Files f;
        f.Add("main.rc", c.script);
        f.Add("ids.h", "#define A 1\n#bogus\n");
        // This file can be read but is no image, which separates the "is not one" messages from
        // the "cannot read" ones.
        f.Add("notes.txt", "not an image");
        // A well-formed icon of one pixel. The duplicate case needs it, as its first ICON
        // statement must succeed before the second can clash with it.
        f.files["a.ico"] = IcoFile({{1, 1, 32, IconImage32(1, 1, {0}, {})}});
        ScriptResult r = CompileResourceScript("main.rc", f.Options());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error);
        // A failed compile hands back no entries at all, not even for statements that were fine
        // before the error, such as the first ICON of the duplicate case.
        EXPECT_TRUE(r.entries.empty());
    }
}

// Nesting limits alone do not bound the work: macros fanning out ten-fold per level (empty
// ones too) and a tree of files each including the next ten times grow exponentially within
// them. The whole work is bounded, with an error at the place it ran out.
TEST(Rescomp, PreprocessingWorkIsBoundedWhateverTheNesting) {
    Files fan;
    std::string script = "#define A0\n";
    for (int i = 1; i <= 8; ++i) {
        script += "#define A" + std::to_string(i);
        for (int k = 0; k < 10; ++k) script += " A" + std::to_string(i - 1);
        script += "\n";
    }
    fan.Add("main.rc", script + "A8\n");
    ScriptResult r = CompileResourceScript("main.rc", fan.Options());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "main.rc:10: preprocessing takes more than " +
                           std::to_string(kMaxScriptSteps) +
                           " steps (tokens and macro replacements)");

    Files tree;
    for (int i = 0; i < 8; ++i) {
        std::string text;
        for (int k = 0; k < 10; ++k) text += "#include \"f" + std::to_string(i + 1) + ".h\"\n";
        tree.Add(std::string("f").append(std::to_string(i)).append(".h"), text);
    }
    tree.Add("f8.h", "// leaf\n");
    tree.Add("main.rc", "#include \"f0.h\"\n");
    r = CompileResourceScript("main.rc", tree.Options());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(": more than " + std::to_string(kMaxScriptIncludes) + " files included"),
              std::string::npos)
        << r.error;

    // A header included many times under a guard is fine below the bound.
    Files guarded;
    guarded.Add("ids.h", "#ifndef IDS\n#define IDS\n#define ONE 1\n#endif\n");
    std::string many;
    for (int i = 0; i < 100; ++i) many += "#include \"ids.h\"\n";
    guarded.Add("main.rc", many + "ONE RCDATA BEGIN 1 END\n");
    EXPECT_TRUE(CompileResourceScript("main.rc", guarded.Options()).ok);
}

// A file that exists but is no regular file is reported as what it is, not as missing or empty.
TEST(Rescomp, DevicesAreNotRegularFiles) {
    char dir[] = "/tmp/ombrex-rescomp-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string script = std::string(dir) + "/main.rc";
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"#include \"/dev/zero\"\n",
         ":1: cannot read included file \"/dev/zero\": not a regular file"},
        {"\n1 ICON \"/dev/zero\"\n", ":2: cannot read icon file \"/dev/zero\": not a regular file"},
        {"1 RCDATA \"/dev/zero\"\n", ":1: cannot read data file \"/dev/zero\": not a regular file"},
        // Regular with a size of 0 by its status, yet with contents: not an empty resource.
        {"1 RCDATA \"/proc/cpuinfo\"\n",
         ":1: cannot read data file \"/proc/cpuinfo\": not a regular file"},
    };
    for (const Case& c : cases) {
        FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(c.text, f);
        std::fclose(f);
        ScriptResult r = CompileResourceScript(script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, script + c.error);
    }
    std::remove(script.c_str());
    rmdir(dir);
}

TEST(Rescomp, ConditionalsAndDefinesFollowThePreprocessor) {
    Files f;
    // NEXT is expanded where it is used, giving 100 + 1, which equals 101 in the #if and is the
    // string's id below it. The #elif holds too, but is skipped because a branch was already
    // taken. The text under #if 0 has an open parenthesis and an open quote, which would be errors
    // if it were read as script.
    f.Add("main.rc",
          "#define BASE 100\n"
          "#define NEXT BASE + 1\n"
          "#if defined(BASE) && NEXT == 101\n"
          "STRINGTABLE BEGIN NEXT \"yes\" END\n"
          "#elif 1\n"
          "STRINGTABLE BEGIN 1 \"elif\" END\n"
          "#else\n"
          "STRINGTABLE BEGIN 2 \"else\" END\n"
          "#endif\n"
          "#undef BASE\n"
          "#ifndef BASE\n"
          "STRINGTABLE BEGIN 3 \"undefined\" /* a comment\n spanning lines */ END\n"
          "#endif\n"
          "#if 0\n"
          "this is not looked at ( \"\n"
          "#endif\n");
    ScriptResult r = CompileResourceScript("main.rc", f.Options());
    ASSERT_TRUE(r.ok) << r.error;
    // Two strings are left of the four written. The one with id 3 comes first although the script
    // defines 101 before it, so entries do not follow script order.
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].id, 3);
    EXPECT_EQ(r.entries[1].id, 101);
}

TEST(Rescomp, TheToolWritesBundlesAndReportsErrors) {
    std::string dir = TempPath("");
    WriteFile(dir + "app.ico",
              IcoFile({{16, 16, 32,
                        IconImage32(16, 16, std::vector<std::uint32_t>(256, 0xFF00FF00), {})}}));
    WriteFile(dir + "good.rc", Bytes{});
    {
        std::string s = "128 ICON \"app.ico\"\nSTRINGTABLE BEGIN 5 \"five\" END\n";
        WriteFile(dir + "good.rc", Bytes(s.begin(), s.end()));
        std::string bad = "128 ICON \"app.ico\"\n129 ICON\n";
        WriteFile(dir + "bad.rc", Bytes(bad.begin(), bad.end()));
    }
    auto run = [](const std::string& cmd, std::string& out) {
        FILE* p = popen((cmd + " 2>&1").c_str(), "r");
        char buf[512];
        out.clear();
        while (p && std::fgets(buf, sizeof buf, p)) out += buf;
        int status = p ? pclose(p) : -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run(std::string(OMBREX_RESCOMP) + " " + dir + "good.rc -o " + dir +
                      "good.bundle --depfile " + dir + "good.d",
                  out),
              0)
        << out;
    HMODULE lib = LoadLibraryEx((dir + "good.bundle").c_str(), nullptr, 0);
    ASSERT_NE(lib, nullptr);
    HICON icon = static_cast<HICON>(LoadImage(lib, MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
    FreeLibrary(lib);
    EXPECT_EQ(run("cat " + dir + "good.d", out), 0);
    EXPECT_EQ(out, dir + "good.bundle: " + dir + "good.rc " + dir + "app.ico\n");

    EXPECT_EQ(run(std::string(OMBREX_RESCOMP) + " " + dir + "bad.rc -o " + dir + "bad.bundle", out),
              1);
    EXPECT_EQ(out, "rescomp: " + dir +
                       "bad.rc:2: expected a file name in quotes, found the end of the file\n");
    // Usage errors: one line naming the program, status 2.
    EXPECT_EQ(run(std::string(OMBREX_RESCOMP), out), 2);
    EXPECT_EQ(out, "rescomp: no script given (try --help)\n");
    EXPECT_EQ(run(std::string(OMBREX_RESCOMP) + " --frobnicate", out), 2);
    EXPECT_EQ(out, "rescomp: --frobnicate: unknown option (try --help)\n");
    EXPECT_EQ(run(std::string(OMBREX_RESCOMP) + " /nonexistent.rc -o " + dir + "x.bundle", out), 1);
    EXPECT_EQ(out.rfind("rescomp: /nonexistent.rc", 0), 0u) << out;
}

}  // namespace
}  // namespace ombrex::test
