# The outside libraries, all installed by scripts/setup.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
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
quennath_system_library(icui18n icu-i18n)
quennath_system_library(sigc sigc++-3.0)
quennath_system_library(spdlog spdlog)
find_package(simdjson REQUIRED)
quennath_system_library(curl libcurl)
quennath_system_library(ssl libcrypto)
quennath_system_library(sqlite sqlite3)
quennath_system_library(httplib cpp-httplib)
quennath_system_library(zlib zlib)

quennath_system_library(cairo cairo)
quennath_system_library(epoxy epoxy)
quennath_system_library(freetype freetype2)
quennath_system_library(harfbuzz harfbuzz)
quennath_system_library(openal openal)
quennath_system_library(png libpng)
quennath_system_library(pugixml pugixml)
quennath_system_library(rsvg librsvg-2.0)
quennath_system_library(sdl sdl2)
quennath_system_library(x11 x11)

# What scripts/setup unpacks from npm; every preset uses the same copy.
set(QUENNATH_DEPS "${PROJECT_SOURCE_DIR}/build/deps")

set(yoga_root "${QUENNATH_DEPS}/yoga/ReactCommon/yoga")
file(GLOB_RECURSE yoga_sources "${yoga_root}/yoga/*.cpp")
if(NOT yoga_sources)
  message(FATAL_ERROR "Yoga has not been unpacked. Run scripts/setup.")
endif()
add_library(yoga STATIC ${yoga_sources})
target_include_directories(yoga SYSTEM PUBLIC "${yoga_root}")

find_package(GTest REQUIRED CONFIG)
find_package(benchmark REQUIRED)
