# The compiler, its flags, the compiler cache and where the outputs go.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  message(FATAL_ERROR
    "GCC 12 miscompiles temporaries in co_await expressions into double frees, so Quennath is "
    "built with Clang. Run scripts/setup, then configure with `cmake --preset default`.")
elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Quennath needs Clang 19 or newer. scripts/setup installs it.")
endif()

set(QUENNATH_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize= takes them")
option(QUENNATH_FUZZ "Link the fuzz targets with libFuzzer" OFF)

if(DEFINED ENV{XDG_CACHE_HOME})
  set(user_cache "$ENV{XDG_CACHE_HOME}")
else()
  set(user_cache "$ENV{HOME}/.cache")
endif()
set(QUENNATH_CACHE "${user_cache}/quennath-build" CACHE PATH "Shared by all clones and worktrees")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -gline-tables-only")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")

# Everything that a precompiled header must agree on with the sources that use it. Contraction is
# off so that seeded duels and generated art come out the same on every processor.
set(QUENNATH_CODE_FLAGS
  -fPIC -pthread -fvisibility=hidden -fvisibility-inlines-hidden -ffp-contract=off
  -ffunction-sections -fdata-sections -fdebug-compilation-dir=.
  -D_GLIBCXX_ASSERTIONS -DFMT_SHARED)
add_link_options(-fuse-ld=lld-19 -pthread LINKER:--gc-sections LINKER:--as-needed)

if(QUENNATH_SANITIZE)
  list(APPEND QUENNATH_CODE_FLAGS
    -O1 -fsanitize=${QUENNATH_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${QUENNATH_SANITIZE})
endif()
if(QUENNATH_FUZZ)
  list(APPEND QUENNATH_CODE_FLAGS -fsanitize=fuzzer-no-link)
endif()
add_compile_options(${QUENNATH_CODE_FLAGS})

# Options structs are filled with designated initialisers that name only what differs.
set(QUENNATH_WARNINGS
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wold-style-cast -Wno-missing-designated-field-initializers -Werror)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env
    "CCACHE_DIR=${QUENNATH_CACHE}/ccache"
    "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}"
    CCACHE_NOHASHDIR=1
    CCACHE_DEPEND=1
    CCACHE_SLOPPINESS=pch_defines,time_macros
    "${CCACHE}")
endif()
