# SPDX-License-Identifier: MIT
# The installed package: libombrex (and libombrex-sdl), the public headers under include/ombrex/
# (the same relative paths as in the tree), the CMake package Ombrex (OmbrexConfig.cmake with the
# targets of cmake/Library.cmake) and the pkg-config files ombrex.pc and ombrex-sdl.pc.
include(CMakePackageConfigHelpers)

install(TARGETS ${OMBREX_LINKED_TARGETS}
  EXPORT OmbrexTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The public headers the parts name, and every header of this tree they include: nothing else
# installs, so implementation headers stay out and what installs compiles.
get_property(pending GLOBAL PROPERTY OMBREX_PUBLIC_HEADERS)
set(ombrex_installed_headers)
while(pending)
  list(POP_FRONT pending header)
  if(header IN_LIST ombrex_installed_headers)
    continue()
  endif()
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "A public header includes ${rel}, which does not exist")
  endif()
  if(rel MATCHES "/internal/")
    message(FATAL_ERROR "A public header includes ${rel}, an implementation header")
  endif()
  list(APPEND ombrex_installed_headers ${header})
  get_filename_component(dir ${rel} DIRECTORY)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir})
  file(STRINGS ${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<ombrex/[^>]+>")
  foreach(line ${includes})
    string(REGEX REPLACE ".*<(ombrex/[^>]+)>.*" "\\1" included "${line}")
    # Headers the build writes (ombrex/version.h) install from their own folder.
    if(NOT EXISTS ${PROJECT_BINARY_DIR}/include/${included})
      list(APPEND pending ${PROJECT_SOURCE_DIR}/${included})
    endif()
  endforeach()
endwhile()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ombrex_installed_headers})

set(ombrex_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Ombrex)
install(EXPORT OmbrexTargets NAMESPACE Ombrex:: DESTINATION ${ombrex_cmake_dir})
get_target_property(ombrex_type ombrex_library TYPE)
if(ombrex_type STREQUAL "STATIC_LIBRARY")
  set(OMBREX_PACKAGE_STATIC ON)
else()
  set(OMBREX_PACKAGE_STATIC OFF)
endif()
if(TARGET ombrex_sdl_library)
  set(OMBREX_PACKAGE_HAS_SDL ON)
else()
  set(OMBREX_PACKAGE_HAS_SDL OFF)
endif()
# The SDL backend also talks to the X desktop directly when the build found the X library.
if(TARGET ombrex_sdl_library AND OMBREX_X11_FOUND)
  set(OMBREX_PACKAGE_HAS_X11 ON)
  set(ombrex_pc_sdl_x11 " x11")
else()
  set(OMBREX_PACKAGE_HAS_X11 OFF)
  set(ombrex_pc_sdl_x11 "")
endif()
# The accessibility bridge goes with the SDL backend, in libombrex-sdl, and uses D-Bus.
set(OMBREX_PC_SDL_ANCHORS " -Wl,--undefined=ombrex_sdl_backend_anchor")
if(TARGET ombrex_a11y)
  set(OMBREX_PACKAGE_HAS_A11Y ON)
  set(ombrex_pc_sdl_dbus " dbus-1")
  string(APPEND OMBREX_PC_SDL_ANCHORS " -Wl,--undefined=ombrex_a11y_bridge_anchor")
else()
  set(OMBREX_PACKAGE_HAS_A11Y OFF)
  set(ombrex_pc_sdl_dbus "")
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OmbrexConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OmbrexConfig.cmake INSTALL_DESTINATION ${ombrex_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OmbrexConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OmbrexConfig.cmake
              ${PROJECT_BINARY_DIR}/OmbrexConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/Resources.cmake
        DESTINATION ${ombrex_cmake_dir})

# pkg-config. No public header includes a system library's header, so a static library's system
# libraries are private requirements (`pkg-config --static`). A shared library needs them on no
# link, and pkg-config would hand their -I folders to every user: it names none.
if(OMBREX_PACKAGE_STATIC)
  set(OMBREX_PC_REQUIRES_PRIVATE "freetype2 fontconfig harfbuzz fribidi icu-uc libpng")
  set(OMBREX_PC_SDL_REQUIRES_PRIVATE "sdl2${ombrex_pc_sdl_dbus}${ombrex_pc_sdl_x11}")
else()
  set(OMBREX_PC_REQUIRES_PRIVATE "")
  set(OMBREX_PC_SDL_REQUIRES_PRIVATE "")
endif()
# The prefix relative to the .pc file, so that the package can be installed anywhere.
file(RELATIVE_PATH OMBREX_PC_PREFIX_REL ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" OMBREX_PC_PREFIX_REL "${OMBREX_PC_PREFIX_REL}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/ombrex.pc.in ${PROJECT_BINARY_DIR}/ombrex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ombrex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET ombrex_sdl_library)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ombrex-sdl.pc.in ${PROJECT_BINARY_DIR}/ombrex-sdl.pc
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/ombrex-sdl.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
file(GLOB_RECURSE ombrex_docs RELATIVE ${PROJECT_SOURCE_DIR}/docs CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png)
foreach(doc ${ombrex_docs})
  get_filename_component(dir ${doc} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/${doc} DESTINATION ${CMAKE_INSTALL_DOCDIR}/${dir})
endforeach()
