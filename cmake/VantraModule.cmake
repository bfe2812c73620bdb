# Helpers that keep each module's CMakeLists.txt to a few lines.

# Warnings for our own code only (third-party headers come in as system includes).
add_library(vantra_warnings INTERFACE)
# An unusable precompiled header only slows a build down; it must not fail it.
# GCC 12 reports false -Wrestrict overlaps in std::string concatenation at -O2/-O3 (GCC bug 105329),
# and at -O3 false maybe-uninitialized reads of std::optional payloads guarded by has_value(), which
# stop Release builds; they stay warnings there.
set(vantra_old_gcc $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>)
target_compile_options(vantra_warnings INTERFACE -Wall -Wextra -Werror -Wno-error=invalid-pch
  $<${vantra_old_gcc}:-Wno-restrict>
  $<$<AND:${vantra_old_gcc},$<NOT:$<CONFIG:Debug>>>:-Wno-error=maybe-uninitialized>)

function(vantra_add_module_folders parent)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# vantra_module(NAME <target> [FOLDER <subfolder>] [EXCLUDE <subfolders...>] [DEPS <targets...>]
#               [PRIVATE_DEPS <targets...>])
# A static library of every .cpp under the module folder (recursively), or under one FOLDER of it,
# leaving out the EXCLUDE subfolders (the test support that ships in a library of its own); headers
# sit beside the sources and are included as "Module/Sub/Type.h" through the parent folder.
function(vantra_module)
  cmake_parse_arguments(M "" "NAME;FOLDER" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  if(M_FOLDER)
    set(root ${CMAKE_CURRENT_SOURCE_DIR}/${M_FOLDER})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${root}/*.cpp)
  foreach(excluded ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${excluded}/")
  endforeach()
  add_library(${M_NAME} STATIC ${sources})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${M_NAME} PUBLIC ${parent})
  target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS} vantra_warnings)
endfunction()

# vantra_test(NAME <exe> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable, discovered by ctest when the tests run (not at build time).
function(vantra_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} TestSupport GTest::gmock GTest::gtest vantra_warnings)
  target_precompile_headers(${T_NAME} REUSE_FROM TestSupport)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60)
endfunction()

# vantra_benchmark(NAME <exe> SOURCES <files...> DEPS <targets...>)
function(vantra_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_DEPS} benchmark::benchmark_main vantra_warnings)
endfunction()
