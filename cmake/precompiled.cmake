# Precompiles the system headers that nearly every file reads, which cuts its compile time to a
# third. CMake's own support writes the build folder's path into the result; this one holds no path
# of the checkout, so ccache can still share objects between checkouts.

set(TESSLO_COMMON_HEADERS
  algorithm array charconv chrono cmath coroutine deque filesystem functional list map memory numbers
  optional set span stdexcept string string_view tuple unordered_map variant vector
  boost/describe.hpp fmt/core.h glm/common.hpp glm/ext/quaternion_float.hpp glm/geometric.hpp
  glm/mat4x4.hpp glm/vec2.hpp glm/vec3.hpp glm/vec4.hpp)

# tesslo_precompile(NAME HEADERS ... [FLAGS ...]): link to NAME to compile with them.
function(tesslo_precompile name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;FLAGS")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
  get_directory_property(options DIRECTORY "${PROJECT_SOURCE_DIR}" COMPILE_OPTIONS)
  list(TRANSFORM arg_HEADERS PREPEND "-include")
  set(file "${CMAKE_BINARY_DIR}/${name}.pch")
  add_custom_command(OUTPUT "${file}" DEPFILE "${file}.d" WORKING_DIRECTORY / VERBATIM
    COMMENT "Precompiling ${name}"
    COMMAND "${CMAKE_CXX_COMPILER}" -std=c++20 ${flags} ${options} ${arg_FLAGS} ${arg_HEADERS}
      -Xclang -fno-pch-timestamp -fpch-instantiate-templates -MD -MF "${file}.d"
      -x c++-header /usr/include/stdc-predef.h -o "${file}")
  add_custom_target(${name}_file DEPENDS "${file}")
  add_library(${name} INTERFACE)
  add_dependencies(${name} ${name}_file)
  target_compile_options(${name} INTERFACE ${arg_FLAGS} "SHELL:-include-pch \"${file}\"")
endfunction()

tesslo_precompile(common_headers HEADERS ${TESSLO_COMMON_HEADERS})
