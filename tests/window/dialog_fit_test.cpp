// SPDX-License-Identifier: MIT
// The window layer's own dialog templates hold their captions with the dialog font.
#include "tests/window/dialog_fit.h"

#include <gtest/gtest.h>

#include "tests/window/fixture.h"

namespace wintest {
namespace {

class DialogFitTest : public WindowTest {};

TEST_F(DialogFitTest, EveryCaptionOfTheTestDialogFits) {
    const std::vector<UINT> ids = DialogTemplateIds(AfxGetResourceHandle());
    ASSERT_FALSE(ids.empty());
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        auto tmpl = ombrex::LoadDialogTemplate(AfxGetResourceHandle(), id);
        ASSERT_TRUE(tmpl);
        EXPECT_EQ(TemplateCaptionsThatDoNotFit(*tmpl), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace wintest
