# SPDX-License-Identifier: MIT
ombrex_fuzzer(fuzz_markup SOURCES fuzz_markup.cpp DEPS ombrex::renderer)
ombrex_fuzzer(fuzz_markup_utf8 SOURCES fuzz_markup_utf8.cpp DEPS ombrex::renderer)
ombrex_fuzzer(fuzz_label SOURCES fuzz_label.cpp DEPS ombrex::label)
