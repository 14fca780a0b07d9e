# Helpers shared by every module.

# Warnings for our own code only (third-party headers are included as system headers).
function(wb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# wb_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable per module; CTest discovers its cases. Tests run headless, in
# WB_TEST_ENV (CMakeLists.txt). A test that adds its own add_test() gives it WB_TEST_ENV too.
function(wb_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${name}_TESTS)
  # gtest_discover_tests flattens its PROPERTIES into one list, which would cut the ENVIRONMENT
  # list after its first entry; so the environment is set by a script CTest reads after the
  # discovered tests.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${WB_TEST_ENV}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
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

# wb_add_plugin(<name> SOURCES ... [LIBS ...])
# A Qt plug-in (a MODULE library with Q_PLUGIN_METADATA) built into WB_PLUGIN_DIR as <name>.so,
# where wb::PluginLoader::load("<name>") finds it. Moc runs on its sources.
function(wb_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Core)
  set_target_properties(${name} PROPERTIES
    AUTOMOC ON
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${WB_PLUGIN_DIR})
  install(TARGETS ${name} LIBRARY DESTINATION lib/workbench/plugins)
endfunction()

# wb_add_data(<name> DESTINATION <subfolder> FILES ...)
# Copies data files the programs read at run time into WB_DATA_DIR/<subfolder> at build time
# (and installs them into share/workbench/<subfolder>). wb::dataFolder() finds them there.
function(wb_add_data name)
  cmake_parse_arguments(ARG "" "DESTINATION" "FILES" ${ARGN})
  set(outputs)
  foreach(f IN LISTS ARG_FILES)
    get_filename_component(abs ${f} ABSOLUTE)
    get_filename_component(base ${f} NAME)
    set(out ${WB_DATA_DIR}/${ARG_DESTINATION}/${base})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${abs} ${out}
      DEPENDS ${abs}
      COMMENT "Data ${ARG_DESTINATION}/${base}")
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${outputs})
  install(FILES ${ARG_FILES} DESTINATION share/workbench/${ARG_DESTINATION})
endfunction()

# wb_add_fuzzer(<name> SOURCES ... [LIBS ...] CORPUS <dir>)
# A fuzz target: the sources define LLVMFuzzerTestOneInput. In every build the same entry is
# linked with a replay main into <name>_replay, which CTest runs over the committed seeds in
# <dir> (past crash inputs go into <dir>/crashes and are replayed too). With WB_FUZZ (Clang),
# <name> is also built as a libFuzzer program; tools/fuzz runs it.
function(wb_add_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  get_filename_component(corpus ${ARG_CORPUS} ABSOLUTE)
  add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
  wb_warnings(${name}_replay)
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS})
  set_target_properties(${name}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name}_replay COMMAND ${name}_replay ${corpus})
  set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT "${WB_TEST_ENV}")
  if(WB_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    wb_warnings(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
      WB_FUZZ_CORPUS ${corpus})
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${name} ${corpus}\n")
  endif()
endfunction()
