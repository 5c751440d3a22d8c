# Helpers shared by every folder: automatic sub-folders, tests and benchmarks.

# Adds every direct sub-folder of DIR that has a CMakeLists.txt, in name order, so that a new
# module or test folder needs no edit of its parent.
function(naval_add_subdirectories dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${child})
      add_subdirectory(${rel})
    endif()
  endforeach()
endfunction()

# Adds every direct sub-folder with a CMakeLists.txt of the current source dir.
macro(naval_add_children)
  file(GLOB _naval_children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _naval_children)
  foreach(_child ${_naval_children})
    if(IS_DIRECTORY ${_child} AND EXISTS ${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()

# naval_add_library(name SOURCES ... LIBS ...): a library of our own with warnings on.
# Shared, so that every component type in it registers itself with the type registry at load
# time (a static archive would drop the files that only scene data refers to).
# The browser build has no shared libraries: there each is a set of objects that the page's program
# takes whole (NAVAL_LIBRARIES lists them), for the same reason.
function(naval_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(EMSCRIPTEN)
    add_library(${name} OBJECT ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY NAVAL_LIBRARIES ${name})
  else()
    add_library(${name} SHARED ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${NAVAL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# naval_add_test(name SOURCES ... LIBS ... [LABELS ...]): a GoogleTest executable registered with
# CTest. Tests run with the repository's assets folder and a headless audio driver.
# LABELS threaded: the program exercises code that runs on more than one thread. The test script
# runs exactly these under ThreadSanitizer (ctest -L threaded in the tsan build, after building
# the target naval_threaded_tests; that test preset points TSAN_OPTIONS at
# scripts/tsan-suppressions.txt), so a new threaded suite needs only this label.
function(naval_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${NAVAL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE NAVAL_ASSETS_DIR="${NAVAL_ASSETS_DIR}")
  # Discovered tests take each property as one value: a list (two variables in ENVIRONMENT) would
  # spill into the next property's name. The assets folder reaches the programs as the define above.
  include(GoogleTest)
  if(ARG_LABELS)
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" LABELS "${ARG_LABELS}"
      DISCOVERY_TIMEOUT 60)
  else()
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
      DISCOVERY_TIMEOUT 60)
  endif()
  if("threaded" IN_LIST ARG_LABELS)
    if(NOT TARGET naval_threaded_tests)
      add_custom_target(naval_threaded_tests)
    endif()
    add_dependencies(naval_threaded_tests ${name})
  endif()
endfunction()

# naval_add_bench(name SOURCES ... LIBS ...): a Google Benchmark program (not run by CTest).
function(naval_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${NAVAL_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE NAVAL_ASSETS_DIR="${NAVAL_ASSETS_DIR}")
endfunction()
