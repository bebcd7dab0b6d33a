# SPDX-License-Identifier: MIT
ombrex_fuzzer(fuzz_markup SOURCES fuzz_markup.cpp DEPS ombrex::renderer)
