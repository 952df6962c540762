# One target per folder. A folder joins the build by having a CMakeLists.txt.

add_library(tesslo_headers INTERFACE)
target_include_directories(tesslo_headers INTERFACE
  "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
target_link_libraries(tesslo_headers INTERFACE PkgConfig::fmt Threads::Threads)

# Everything under src/, for the programs that hold the whole app.
add_library(tesslo_all INTERFACE)

# tesslo_module([third-party libraries] [USES modules...] [CALLS modules...])
# The folder's sources, but for main.cpp, as a library named after it: src/engine/core gives
# engine_core, tools/pack gives tools_pack. The libraries' headers stay private to it. Modules are
# named as includes write their paths (engine/core, tools/pack/common). USES are the modules that
# it stands on, for its headers and sources to include; CALLS are modules that stand on it, which
# only its source files reach down to for a call. scripts/layers holds every include against them.
function(tesslo_module)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "USES;CALLS")
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "^src/" "" name "${folder}")
  string(REPLACE "/" "_" name "${name}")
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  set(modules ${arg_USES} ${arg_CALLS})
  list(TRANSFORM modules REPLACE "/" "_")
  target_link_libraries(${name} PUBLIC tesslo_headers PRIVATE common_headers
    ${arg_UNPARSED_ARGUMENTS} ${modules})
  if(folder MATCHES "^src/")
    target_link_libraries(tesslo_all INTERFACE ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY TESSLO_TOOL_MODULES ${name})
  endif()
endfunction()

# tesslo_program(NAME modules...): the folder's main.cpp as a program.
function(tesslo_program name)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE common_headers ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TESSLO_PROGRAMS ${name})
endfunction()

function(tesslo_add_folders)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt")
    foreach(list IN LISTS lists)
      cmake_path(GET list PARENT_PATH folder)
      add_subdirectory("${folder}")
    endforeach()
  endforeach()
endfunction()
