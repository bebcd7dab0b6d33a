# SPDX-License-Identifier: MIT
# The installed package: libraries, headers under include/ombrex/ (the same relative paths as in
# the tree), the CMake package Ombrex (OmbrexConfig.cmake with the targets Ombrex::gdi, ...,
# Ombrex::Ombrex) and the pkg-config files ombrex.pc and ombrex-sdl.pc.
include(CMakePackageConfigHelpers)

get_property(ombrex_libraries GLOBAL PROPERTY OMBREX_INSTALLED_LIBRARIES)
get_property(ombrex_header_folders GLOBAL PROPERTY OMBREX_HEADER_FOLDERS)
list(REMOVE_DUPLICATES ombrex_header_folders)

# The umbrella: every layer a program may use, without the desktop backend (Ombrex::sdl), which
# a program links when it wants real windows, and the accessibility bridge that comes with it.
set(ombrex_umbrella ${ombrex_libraries})
list(REMOVE_ITEM ombrex_umbrella ombrex_sdl ombrex_a11y)
add_library(ombrex_umbrella INTERFACE)
set_target_properties(ombrex_umbrella PROPERTIES EXPORT_NAME Ombrex)
target_link_libraries(ombrex_umbrella INTERFACE ${ombrex_umbrella})
add_library(Ombrex::Ombrex ALIAS ombrex_umbrella)

install(TARGETS ${ombrex_libraries} ombrex_umbrella
  EXPORT OmbrexTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

foreach(folder ${ombrex_header_folders})
  # A folder's own headers only: its subfolders that are libraries install by themselves.
  file(GLOB headers ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  list(FILTER headers EXCLUDE REGEX "/sdl_backend\\.h$")  # the SDL library's own
  install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder})
  file(GLOB subfolders LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${folder}/*)
  foreach(sub ${subfolders})
    get_filename_component(name ${sub} NAME)
    if(IS_DIRECTORY ${sub} AND NOT name STREQUAL "internal"
       AND NOT EXISTS ${sub}/CMakeLists.txt)
      install(DIRECTORY ${sub}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}/${name}
        FILES_MATCHING PATTERN "*.h" PATTERN internal EXCLUDE)
    endif()
  endforeach()
endforeach()

set(ombrex_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Ombrex)
install(EXPORT OmbrexTargets NAMESPACE Ombrex:: DESTINATION ${ombrex_cmake_dir})
if(TARGET ombrex_sdl)
  set(OMBREX_PACKAGE_HAS_SDL ON)
else()
  set(OMBREX_PACKAGE_HAS_SDL OFF)
endif()
# The SDL backend also talks to the X desktop directly when the build found the X library.
get_property(ombrex_sdl_uses_x11 GLOBAL PROPERTY OMBREX_SDL_USES_X11)
if(ombrex_sdl_uses_x11)
  set(OMBREX_PACKAGE_HAS_X11 ON)
  set(ombrex_pc_sdl_x11 ", x11")
else()
  set(OMBREX_PACKAGE_HAS_X11 OFF)
  set(ombrex_pc_sdl_x11 "")
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OmbrexConfig.cmake.in
  ${PROJECT_BINARY_DIR}/OmbrexConfig.cmake INSTALL_DESTINATION ${ombrex_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OmbrexConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OmbrexConfig.cmake
              ${PROJECT_BINARY_DIR}/OmbrexConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/Resources.cmake
        DESTINATION ${ombrex_cmake_dir})

# pkg-config. Static archives need their system libraries on every link, so those are public
# requirements of a static install and private ones of a shared install.
set(ombrex_pc_libs "")
foreach(lib label picker control renderer painter window backend shell resources gdi)
  if(TARGET ombrex_${lib})
    string(APPEND ombrex_pc_libs " -lombrex_${lib}")
  endif()
endforeach()
if(BUILD_SHARED_LIBS)
  set(OMBREX_PC_REQUIRES "")
  set(OMBREX_PC_REQUIRES_PRIVATE "freetype2 fontconfig harfbuzz fribidi libunibreak libpng")
  set(OMBREX_PC_SDL_REQUIRES "ombrex = ${PROJECT_VERSION}")
  set(OMBREX_PC_SDL_REQUIRES_PRIVATE "sdl2, dbus-1${ombrex_pc_sdl_x11}")
else()
  set(OMBREX_PC_REQUIRES "freetype2 fontconfig harfbuzz fribidi libunibreak libpng")
  set(OMBREX_PC_REQUIRES_PRIVATE "")
  set(OMBREX_PC_SDL_REQUIRES "ombrex = ${PROJECT_VERSION}, sdl2, dbus-1${ombrex_pc_sdl_x11}")
  set(OMBREX_PC_SDL_REQUIRES_PRIVATE "")
endif()
set(OMBREX_PC_LIBS "${ombrex_pc_libs}")
# The prefix relative to the .pc file, so that the package can be installed anywhere.
file(RELATIVE_PATH OMBREX_PC_PREFIX_REL ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" OMBREX_PC_PREFIX_REL "${OMBREX_PC_PREFIX_REL}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/ombrex.pc.in ${PROJECT_BINARY_DIR}/ombrex.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/ombrex.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(TARGET ombrex_sdl)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ombrex-sdl.pc.in ${PROJECT_BINARY_DIR}/ombrex-sdl.pc
                 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/ombrex-sdl.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
