// SPDX-License-Identifier: MIT
// System headers first, then every public header: their macros must not break ours. (Xlib
// first is xlib_first.cpp, without GoogleTest, which Xlib's None and Bool macros break.)
#include <SDL.h>
#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>

#include "ombrex_headers.h"

namespace {
enum class Severity { ERROR, WARNING };
enum class Answer { TRUE_, FALSE_ };
}  // namespace

int XlibFirstSeverity();

TEST(PublicHeaders, CompileAfterSystemHeaders) {
    EXPECT_EQ(XlibFirstSeverity(), 1);
    EXPECT_NE(static_cast<int>(Severity::ERROR), static_cast<int>(Severity::WARNING));
    EXPECT_EQ(TRUE, 1);
}
