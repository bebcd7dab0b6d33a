# SPDX-License-Identifier: MIT
# The libraries programs link: libombrex (every part but the SDL backend) and libombrex-sdl,
# shared or static by BUILD_SHARED_LIBS, made of the parts' objects (compiled once for both).
# A shared library exports what its version script (cmake/<name>.map) keeps of the symbols the
# public headers mark; the parts themselves (ombrex::gdi, ...) stay inside this tree.
#
# The names programs link, here and in the installed package:
#   Ombrex::label                 the library itself, the facade's target (C++17)
#   Ombrex::gdi ... Ombrex::picker the same library as the Win32-style API's layers (C++20)
#   Ombrex::Ombrex                all of them
#   Ombrex::sdl                   libombrex-sdl: real windows through SDL2 (Ombrex::sdl_library
#                                 is the library alone, without what keeps it linked)

function(ombrex_linked_library target name)
  get_property(parts GLOBAL PROPERTY OMBREX_PARTS_${name})
  get_property(deps GLOBAL PROPERTY OMBREX_DEPS_${name})
  set(objects)
  foreach(part ${parts})
    list(APPEND objects $<TARGET_OBJECTS:${part}>)
  endforeach()
  add_library(${target} ${objects})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name}
    LINKER_LANGUAGE CXX
    POSITION_INDEPENDENT_CODE ON
    VERSION ${OMBREX_SOVERSION}
    SOVERSION ${OMBREX_SOVERSION})
  if(deps)
    list(REMOVE_DUPLICATES deps)
    target_link_libraries(${target} PRIVATE ${deps})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(map ${PROJECT_SOURCE_DIR}/cmake/${name}.map)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}" "LINKER:--no-undefined")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
endfunction()

ombrex_linked_library(ombrex_library ombrex)
set_target_properties(ombrex_library PROPERTIES EXPORT_NAME label)
target_include_directories(ombrex_library INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(ombrex_library INTERFACE cxx_std_17)
add_library(Ombrex::label ALIAS ombrex_library)
set(OMBREX_LINKED_TARGETS ombrex_library)

add_library(ombrex_all INTERFACE)
set_target_properties(ombrex_all PROPERTIES EXPORT_NAME Ombrex)
add_library(Ombrex::Ombrex ALIAS ombrex_all)
get_property(parts GLOBAL PROPERTY OMBREX_PARTS_ombrex)
foreach(part ${parts})
  string(REGEX REPLACE "^ombrex_" "" layer ${part})
  if(NOT layer STREQUAL "label")
    add_library(ombrex_layer_${layer} INTERFACE)
    set_target_properties(ombrex_layer_${layer} PROPERTIES EXPORT_NAME ${layer})
    target_link_libraries(ombrex_layer_${layer} INTERFACE ombrex_library)
    target_compile_features(ombrex_layer_${layer} INTERFACE cxx_std_20)
    add_library(Ombrex::${layer} ALIAS ombrex_layer_${layer})
    target_link_libraries(ombrex_all INTERFACE ombrex_layer_${layer})
    list(APPEND OMBREX_LINKED_TARGETS ombrex_layer_${layer})
  endif()
endforeach()
target_link_libraries(ombrex_all INTERFACE ombrex_library)
list(APPEND OMBREX_LINKED_TARGETS ombrex_all)

if(TARGET ombrex_sdl)
  ombrex_linked_library(ombrex_sdl_library ombrex-sdl)
  set_target_properties(ombrex_sdl_library PROPERTIES EXPORT_NAME sdl_library)
  target_link_libraries(ombrex_sdl_library PUBLIC ombrex_all)
  # Nothing in a program names the backend, which registers itself when it is loaded: asking
  # the linker for its anchor keeps it from a static archive, and --no-as-needed around it
  # keeps a shared one where the linker drops unreferenced libraries (as GCC on some systems
  # asks by default).
  add_library(ombrex_sdl_linked INTERFACE)
  set_target_properties(ombrex_sdl_linked PROPERTIES EXPORT_NAME sdl)
  target_link_options(ombrex_sdl_linked INTERFACE "LINKER:--undefined=ombrex_sdl_backend_anchor")
  if(TARGET ombrex_a11y)  # the accessibility bridge registers itself the same way
    target_link_options(ombrex_sdl_linked INTERFACE "LINKER:--undefined=ombrex_a11y_bridge_anchor")
  endif()
  target_link_libraries(ombrex_sdl_linked INTERFACE
    "-Wl,--push-state,--no-as-needed" ombrex_sdl_library "-Wl,--pop-state")
  add_library(Ombrex::sdl ALIAS ombrex_sdl_linked)
  list(APPEND OMBREX_LINKED_TARGETS ombrex_sdl_library ombrex_sdl_linked)
endif()
