include(GoogleTest)

# kormov_library(NAME [GLOB patterns...] LINK libs...)
# A folder's library is every .cpp/.h it holds (not its sub-folders), so adding a
# file needs no edit here.
function(kormov_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()

# kormov_test(NAME LINK libs...): one GoogleTest executable made of every
# *_test.cpp of the current folder, run under the offscreen Qt platform.
function(kormov_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # A test's own files are not what it measures: unoptimised they compile in
  # far less time, and the program's code it links keeps its optimisation.
  target_compile_options(${name} PRIVATE -O0)
  # Most of a test file's compile time is reading the Qt and GoogleTest
  # headers: the files are compiled eight at a time as one, so names local to
  # a file must not repeat within its folder.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  target_link_libraries(${name} PRIVATE ${ARG_LINK} kormov_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kormov_benchmark(NAME SOURCES files... LINK libs...): a Google Benchmark
# executable; built with the project, never run by ctest.
function(kormov_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINK" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt, so a
# new tool, benchmark or test folder needs no edit of its parent.
function(kormov_add_subfolders)
  file(GLOB items LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(item ${items})
    if(IS_DIRECTORY ${item} AND EXISTS ${item}/CMakeLists.txt)
      add_subdirectory(${item})
    endif()
  endforeach()
endfunction()
