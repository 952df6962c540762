# Compiler, warnings, sanitizers, cache and linker.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR
    "g++ 12 miscompiles temporaries in co_await expressions (a lambda capturing a string is a "
    "use-after-free). Use clang-19: cmake --preset release")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${TESSLO_OUTPUT_DIR}/bin")

add_compile_options(
  -Wall -Wextra -Wshadow-field -Wnon-virtual-dtor -Werror
  -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
  -pthread -ffunction-sections -fdata-sections)
# Modules may call each other both ways; mold resolves that in any order.
add_link_options(-fuse-ld=mold -Wl,--as-needed -Wl,--gc-sections)

if(TESSLO_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined)
  add_compile_options(${sanitizers} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
  add_link_options(${sanitizers})
endif()

if(TESSLO_FUZZ)
  # Coverage for the fuzzers everywhere; only the harnesses link the fuzzer's own main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
    CCACHE_SLOPPINESS=pch_defines,time_macros "${CCACHE}")
endif()
