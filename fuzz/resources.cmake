# SPDX-License-Identifier: MIT
# libFuzzer targets of the resource store: image files, bundles and resource scripts.
foreach(name fuzz_bmp fuzz_ico fuzz_png fuzz_bundle fuzz_rc)
  ombrex_fuzzer(${name} SOURCES ${name}.cpp DEPS ombrex::resources)
endforeach()
# The decoders live in the libraries: instrument them too, or the fuzzer cannot see which
# inputs reach new code.
foreach(lib ombrex_resources ombrex_gdi)
  get_target_property(opts ${lib} COMPILE_OPTIONS)
  if(NOT opts MATCHES "fuzzer-no-link")
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endforeach()
