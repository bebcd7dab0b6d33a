// SPDX-License-Identifier: MIT
// The demo's dialog templates (the main dialog, the About box, the pages) hold every caption
// with the dialog font, as laid out for the original.
#include "tests/window/dialog_fit.h"

#include <gtest/gtest.h>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

namespace demotest {
namespace {

TEST(DemoDialogFit, EveryCaptionOfEveryTemplateFits) {
    ombrex::headless::InstallHeadless(1280, 1024);
    ombrex::ResetWindowManager();
    const std::vector<UINT> ids = wintest::DialogTemplateIds(AfxGetResourceHandle());
    EXPECT_GE(ids.size(), 8u);  // the main dialog, the About box and six pages
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        auto tmpl = ombrex::LoadDialogTemplate(AfxGetResourceHandle(), id);
        ASSERT_TRUE(tmpl);
        EXPECT_EQ(wintest::TemplateCaptionsThatDoNotFit(*tmpl), std::vector<std::string>{});
    }
    ombrex::ResetWindowManager();
}

}  // namespace
}  // namespace demotest
