// SPDX-License-Identifier: MIT
// Text from the string table is placed as the same text written in the markup would be: it
// wraps, and it takes its part in choosing a paragraph's direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <ombrex/platform/resources/rc_compiler.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>
#include "tests/renderer/renderer_fixture.h"

namespace {

constexpr const char* kWords = "several short words";

class StringTagTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        ombrex::ScriptOptions options;
        options.read = [](const std::string&, std::vector<std::uint8_t>& out) {
            const std::string s = std::string("STRINGTABLE BEGIN 1 \"") + kWords + "\" END\n";
            out.assign(s.begin(), s.end());
            return true;
        };
        const ombrex::ScriptResult script = ombrex::CompileResourceScript("strings.rc", options);
        ASSERT_TRUE(script.ok) << script.error;
        const auto bundle = ombrex::ResourceBundle::Write(script.entries);
        ASSERT_TRUE(bundle);
        ASSERT_TRUE(ombrex::UseResourceBundleBytes(bundle->data(), bundle->size()));
    }
    void TearDown() override {
        ombrex::ResetProgramResources();
        RendererTest::TearDown();
    }
    // The size, then each line's width.
    using Layout = std::vector<int>;
    Layout LayoutOf(const std::string& sMarkup, int nWidth) {
        const SIZE sz = MeasureDraw(sMarkup, nWidth);
        Layout l{sz.cx, sz.cy};
        for (const LineInfo& li : r.GetLines()) l.push_back(li.nWidth);
        EXPECT_EQ(r.GetPassReport().nLineMismatches, 0) << sMarkup;
        return l;
    }
};

TEST_F(StringTagTest, StringsWrapAsTheirTextWould) {
    // Runs end where the strings do: shaped text may differ by a pixel across a run's end.
    const std::string sLiteral = std::string(kWords) + "<i></i> " + kWords + "<i></i> " + kWords;
    const std::string sStrings = "<string idres=1> <string idres=1> <string idres=1>";
    for (UINT nCodePage : {UINT(CP_ACP), UINT(CP_UTF8)}) {
        r.SetTextEncoding(nCodePage);
        for (int nWidth : {0, 150, 300}) {
            SCOPED_TRACE(nWidth);
            const Layout strings = LayoutOf(sStrings, nWidth);
            EXPECT_EQ(strings, LayoutOf(sLiteral, nWidth));
            if (nWidth == 0) continue;
            EXPECT_GT(strings.size(), 3u);
            for (size_t i = 2; i < strings.size(); ++i) EXPECT_LE(strings[i], nWidth);
        }
    }
}

TEST_F(StringTagTest, StringsCountForTheParagraphsDirection) {
    // Latin text first makes the paragraph left to right, the Hebrew after it included.
    r.SetTextEncoding(CP_UTF8);
    auto order = [&](const std::string& sFirst) {
        MeasureDraw("<a href=0>" + sFirst + "</a> <a href=1>\xD7\x90\xD7\x91</a>");
        std::vector<LinkArea> areas = r.GetLinkAreas();
        std::stable_sort(areas.begin(), areas.end(), [](const LinkArea& a, const LinkArea& b) {
            return a.rcArea.left < b.rcArea.left;
        });
        std::string s;
        for (const LinkArea& a : areas) s += a.sLinkTarget;
        return s;
    };
    EXPECT_EQ(order(kWords), "01");
    EXPECT_EQ(order("<string idres=1>"), "01");
}

}  // namespace
