// SPDX-License-Identifier: MIT
// Every public header first, then system headers: our names must not break theirs, and the
// names users give their own enumerators stay free.
// clang-format off
#include "ombrex_headers.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <cairo.h>
#include <glib.h>
#include <X11/Xlib.h>  // last: its None and Bool macros break GoogleTest
// clang-format on

namespace {
enum class Severity { ERROR, WARNING, OPAQUE, TRANSPARENT, DELETE, IGNORE };
}  // namespace

TEST(PublicHeaders, CompileBeforeSystemHeaders) {
    EXPECT_EQ(static_cast<int>(Severity::IGNORE), 5);
    EXPECT_EQ(ERROR, 0);  // the layer's own constant, as its callers write it
}
