# Shared build helpers. Every top folder is one static library whose sources
# are the .cpp files below it, so adding a file needs no CMake edit.

function(tp_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(TUMBLEPOT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Full builds parse the standard library, fmt and json once per batch instead of once per
# file. The per-file build stays the default, so every file keeps compiling on its own.
function(tp_unity target)
  if(TUMBLEPOT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TUMBLEPOT_UNITY_BATCH})
    get_target_property(sources ${target} SOURCES)
    foreach(src IN LISTS sources)
      file(STRINGS ${src} alone REGEX "#include <(openssl|X11)/" LIMIT_COUNT 1)
      if(alone)
        # OpenSSL declares a global type named UI, which the game uses as a namespace; Xlib
        # defines macros (None, Bool, Status) that would meet the next file of a batch.
        set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # A batch includes .cpp files, so GCC would take their anonymous namespaces for a header's.
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# tp_library(<name> DIRS <dir>... [EXCLUDE <dir>...] [DEPS <target>...])
function(tp_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    foreach(f IN LISTS found)
      cmake_path(NORMAL_PATH f)
      list(APPEND sources ${f})
    endforeach()
  endforeach()
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    tp_warnings(${name})
    tp_unity(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tp_test(<name> DIR <dir> DEPS <target>... [COST <n>]): one GoogleTest executable per folder.
# COST puts its tests ahead of cheaper ones in a parallel ctest run on a tree with no timings
# yet, so that long ones do not start last and run alone.
function(tp_test name)
  cmake_parse_arguments(ARG "" "DIR;COST" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tp_test_support GTest::gmock)
  # Every test file parses the test framework; parse it once per executable.
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory>)
  tp_warnings(${name})
  tp_unity(${name})
  # An executable that lists no test (a stray main() took over) would pass unseen.
  add_test(NAME ${name}_has_tests COMMAND sh -c "\"$0\" --gtest_list_tests | grep -q '^  '" $<TARGET_FILE:${name}>)
  set(cost)
  if(ARG_COST)
    set(cost COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TUMBLEPOT_RESOURCES=${PROJECT_SOURCE_DIR}/resources" ${cost})
endfunction()
