# Helpers shared by every module.

# Warnings for our own code only (third-party headers are included as system headers).
function(wb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# wb_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable per module; CTest discovers its cases. Tests run headless.
function(wb_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;WB_SOURCE_DIR=${CMAKE_SOURCE_DIR};WB_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

# wb_add_benchmark(<name> SOURCES ... [LIBS ...])
# Google Benchmark executables; built with the tree, never run by CTest.
function(wb_add_benchmark name)
  if(NOT WB_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
