// SPDX-License-Identifier: MIT
// Marks what the shared library exports; everything else is hidden.
#pragma once

#define OMBREX_API __attribute__((visibility("default")))
