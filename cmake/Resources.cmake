# SPDX-License-Identifier: MIT
# ombrex_embed_resources(TARGET SCRIPT [INCLUDE_DIRS dir...]): compiles the resource script with
# rescomp at build time and links the bundle into TARGET as the program's own resources.
# Works in the Ombrex tree and in projects that use the installed package (Ombrex::rescomp).
function(ombrex_embed_resources target script)
  if(TARGET rescomp)
    set(rescomp rescomp)
  else()
    set(rescomp Ombrex::rescomp)
  endif()
  # Ombrex's own programs link its parts, as they do for everything else; any other program
  # the library (a second copy of the parts would hold a second resource store).
  get_target_property(target_dir ${target} SOURCE_DIR)
  string(FIND "${target_dir}/" "${Ombrex_SOURCE_DIR}/" inside)
  if(Ombrex_SOURCE_DIR AND inside EQUAL 0 AND TARGET ombrex::resources)
    set(resources ombrex::resources)
  else()
    set(resources Ombrex::resources)
  endif()
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(script_path ${script} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(bundle ${out_dir}/${target}.bundle)
  set(source ${out_dir}/${target}_resources.cpp)
  set(depfile ${out_dir}/${target}.d)
  set(include_flags)
  foreach(dir ${ARG_INCLUDE_DIRS})
    get_filename_component(abs ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND include_flags -I ${abs})
  endforeach()
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${bundle} ${source}
    COMMAND $<TARGET_FILE:${rescomp}> ${script_path} -o ${bundle} --cpp ${source}
            --depfile ${depfile} ${include_flags}
    DEPENDS ${rescomp} ${script_path}
    DEPFILE ${depfile}
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
  target_link_libraries(${target} PRIVATE ${resources})
endfunction()
