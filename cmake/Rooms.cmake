# A room is one folder, one target and one CTest label. Its sources are whatever the folder holds.

include(GoogleTest)

function(quennath_folder_sources variable)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Our warnings and the precompiled headers ("common" or "testing") for a target of our own code.
function(quennath_own_target target precompiled)
  target_compile_options(${target} PRIVATE ${QUENNATH_WARNINGS})
  quennath_use_precompiled(${target} ${precompiled})
endfunction()

# quennath_room(<name> [PUBLIC <what its headers use>...] [PRIVATE <what only its sources use>...])
function(quennath_room name)
  cmake_parse_arguments(PARSE_ARGV 1 room "" "" "PUBLIC;PRIVATE")
  quennath_folder_sources(sources)
  add_library(${name} STATIC ${sources})
  # Rooms compile side by side; only linking waits for the rooms below.
  set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${room_PUBLIC} PRIVATE ${room_PRIVATE})
  quennath_own_target(${name} common)
endfunction()

# quennath_tests(<label> <libraries>...): the program <label>-tests, from this folder's sources.
function(quennath_tests label)
  quennath_folder_sources(sources)
  add_executable(${label}-tests ${sources})
  target_link_libraries(${label}-tests PRIVATE ${ARGN} test-support)
  set_target_properties(${label}-tests PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin/tests")
  quennath_own_target(${label}-tests testing)
  gtest_discover_tests(${label}-tests
    TEST_PREFIX "${label}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()
