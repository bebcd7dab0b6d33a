// System headers first, then every public header: their macros must not break ours. (Xlib
// comes after in system_after_test.cpp only: its None and Bool macros break GoogleTest itself,
// and its CursorShape the backend interface.)
#include <SDL.h>
#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>

#include "ombrex_headers.h"

namespace {
enum class Severity { ERROR, WARNING };
enum class Answer { TRUE_, FALSE_ };
}  // namespace

TEST(PublicHeaders, CompileAfterSystemHeaders) {
    EXPECT_NE(static_cast<int>(Severity::ERROR), static_cast<int>(Severity::WARNING));
    EXPECT_EQ(TRUE, 1);
}
