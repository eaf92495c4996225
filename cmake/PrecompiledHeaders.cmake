# Precompiled library headers that are byte for byte the same in every clone.
#
# CMake's own precompiled headers embed the path of the build folder, so every object that uses one
# misses in a compiler cache shared between clones. These are compiled from a copy of the header in
# the shared cache folder instead, and hold library headers only.

function(quennath_precompile name)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")

  set(text "")
  foreach(part IN LISTS ARGN)
    set(part "${PROJECT_SOURCE_DIR}/cmake/precompiled/${part}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${part}")
    file(READ "${part}" part_text)
    string(APPEND text "${part_text}")
  endforeach()
  string(SHA1 digest "${text}")
  set(header "${QUENNATH_CACHE}/precompiled/${digest}.h")
  file(CONFIGURE OUTPUT "${header}" CONTENT "${text}" @ONLY)

  set(output "${PROJECT_BINARY_DIR}/${name}.pch")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${CMAKE_CXX_COMPILER}" ${flags} -std=c++20 ${QUENNATH_CODE_FLAGS}
            -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -x c++-header "${header}" -o "${output}" -MD -MF "${output}.d"
    DEPENDS "${header}"
    DEPFILE "${output}.d"
    WORKING_DIRECTORY "${QUENNATH_CACHE}/precompiled"
    COMMENT "Precompiling the ${name} headers"
    VERBATIM)
  add_custom_target(precompiled-${name} DEPENDS "${output}")
endfunction()

function(quennath_use_precompiled target name)
  set(output "${PROJECT_BINARY_DIR}/${name}.pch")
  add_dependencies(${target} precompiled-${name})
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang \"${output}\"")
  get_target_property(sources ${target} SOURCES)
  set_property(SOURCE ${sources} APPEND PROPERTY OBJECT_DEPENDS "${output}")
endfunction()

quennath_precompile(common common.h)
quennath_precompile(testing common.h testing.h)
