// SPDX-License-Identifier: MIT
// OMBREX_API marks what the library exports: the public classes and free functions. Everything
// else stays inside the library when it is built with hidden visibility.
#pragma once

#define OMBREX_API __attribute__((visibility("default")))
