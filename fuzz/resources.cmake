# libFuzzer targets of the resource store: image files, bundles and resource scripts.
foreach(name fuzz_bmp fuzz_ico fuzz_png fuzz_bundle fuzz_rc)
  ombrex_fuzzer(${name} SOURCES ${name}.cpp DEPS ombrex::resources)
endforeach()
