# What ships beside the program. The build folder is laid out like an installation:
#
#   bin/quennath
#   share/quennath/assets      the repository's assets/, linked so that an edit needs no build
#   share/quennath/generated   fonts, and whatever the build generates
#
# The program lays the two folders over each other, so "Resources/a.png" may come from either.

set(QUENNATH_SHARE "${PROJECT_BINARY_DIR}/share/quennath")
set(QUENNATH_GENERATED "${QUENNATH_SHARE}/generated")
file(MAKE_DIRECTORY "${QUENNATH_GENERATED}")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/assets" "${QUENNATH_SHARE}/assets" SYMBOLIC)

# Whatever reads assets when it runs depends on this target.
add_custom_target(assets ALL)

install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets" "${QUENNATH_GENERATED}" DESTINATION share/quennath)

# quennath_asset(<index path> <file>): ships a file from outside the repository, such as a font.
function(quennath_asset path file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing. Run scripts/setup.")
  endif()
  cmake_path(GET path PARENT_PATH folder)
  cmake_path(GET path FILENAME name)
  file(MAKE_DIRECTORY "${QUENNATH_GENERATED}/${folder}")
  file(REAL_PATH "${file}" file)
  # Linked in the build folder, to spare every clone a copy; an installation gets the file itself.
  file(CREATE_LINK "${file}" "${QUENNATH_GENERATED}/${path}" SYMBOLIC)
  install(CODE "file(REMOVE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/quennath/generated/${path}\")")
  install(FILES "${file}" DESTINATION "share/quennath/generated/${folder}" RENAME "${name}")
endfunction()

# quennath_generated_assets(<name> COMMAND <generator> <arguments>... [DEPENDS <inputs>...])
# Runs a generator that writes beneath ${QUENNATH_GENERATED}, whenever it or an input has changed.
function(quennath_generated_assets name)
  cmake_parse_arguments(PARSE_ARGV 1 assets "" "" "COMMAND;DEPENDS")
  list(GET assets_COMMAND 0 generator)
  if(TARGET ${generator})
    list(APPEND assets_DEPENDS ${generator})
  endif()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND ${assets_COMMAND}
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${assets_DEPENDS}
    COMMENT "Generating ${name}"
    VERBATIM)
  add_custom_target(${name} DEPENDS "${stamp}")
  add_dependencies(assets ${name})
endfunction()
