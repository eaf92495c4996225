# The outside libraries, all installed by scripts/setup.

find_package(PkgConfig REQUIRED)

function(quennath_system_library name)
  pkg_check_modules(${name} QUIET IMPORTED_TARGET GLOBAL ${ARGN})
  if(NOT ${name}_FOUND)
    message(FATAL_ERROR "The library ${ARGN} is not installed. Run scripts/setup.")
  endif()
  add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

quennath_system_library(fmt fmt)
quennath_system_library(icu icu-uc)
quennath_system_library(sigc sigc++-3.0)
quennath_system_library(spdlog spdlog)
find_package(simdjson REQUIRED)

find_package(GTest REQUIRED CONFIG)
find_package(benchmark REQUIRED)
