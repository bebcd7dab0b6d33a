// SPDX-License-Identifier: MIT
// The header tests are compile-time: each generated source includes one public header alone.
#include <gtest/gtest.h>

#include "ombrex_headers.h"

namespace {
enum class Severity { ERROR, WARNING };
}  // namespace

TEST(PublicHeaders, EnumeratorsNamedLikeConstantsCompile) {
    EXPECT_EQ(static_cast<int>(Severity::WARNING), 1);
}
