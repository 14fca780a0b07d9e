# Helpers shared by every module.
#
# Installing: `cmake --install build --prefix <prefix>` lays the programs out as the build tree
# does (the programs find plug-ins and data from their own folder, see install_paths.h):
#   <prefix>/bin/                     WB_INSTALL_BINDIR     programs (wb_add_program)
#   <prefix>/lib/workbench/           WB_INSTALL_HELPERDIR  helper programs the programs run as
#                                                           children (wb_add_helper)
#   <prefix>/lib/workbench/plugins/   WB_INSTALL_PLUGINDIR  plug-ins (wb_add_plugin)
#   <prefix>/share/workbench/         WB_INSTALL_DATADIR    data read at run time (wb_add_data,
#                                                           wb_install_data)
#   <prefix>/share/applications, share/icons, share/mime     desktop entries, icon, file types
#                                                           (resources/)
#   <prefix>/lib/                                           the project's shared libraries
#                                                           (wb_install_library)
# A module that adds a program, a helper, a plug-in, a shared library or data through these
# helpers is installed, and built by tools/run (target workbench_installed), with nothing more
# to do: `cmake --install` right after tools/run finds everything in place. Data made some
# other way (a generator's output, a file copied at configure time) is installed with
# wb_install_data() and, when a target makes it, that target is named to wb_runtime().
set(WB_INSTALL_BINDIR bin)
set(WB_INSTALL_HELPERDIR lib/workbench)
set(WB_INSTALL_PLUGINDIR lib/workbench/plugins)
set(WB_INSTALL_DATADIR share/workbench)

# Warnings for our own code only (third-party headers are included as system headers).
function(wb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# wb_runtime(<target> ...)
# Targets the programs need at run time (plug-ins, generated dictionaries, data). They are built
# before the programs, so building one program (tools/run) builds them too.
function(wb_runtime)
  set_property(GLOBAL APPEND PROPERTY WB_RUNTIME_TARGETS ${ARGN})
endfunction()

# wb_install_data(DESTINATION <subfolder> FILES ...)
# Installs files into share/workbench/<subfolder>: for data the build makes itself (generated or
# copied at configure time) rather than through wb_add_data.
function(wb_install_data)
  cmake_parse_arguments(ARG "" "DESTINATION" "FILES" ${ARGN})
  install(FILES ${ARG_FILES} DESTINATION ${WB_INSTALL_DATADIR}/${ARG_DESTINATION})
  foreach(f IN LISTS ARG_FILES)
    get_filename_component(base ${f} NAME)
    wb_expect_installed(${WB_INSTALL_DATADIR}/${ARG_DESTINATION}/${base})
  endforeach()
endfunction()

# wb_expect_installed(<path below the prefix> ...)
# Files the install check (tools/check-install) looks for in the installed tree; the helpers
# here name theirs, a module that calls install() itself names its files.
function(wb_expect_installed)
  set_property(GLOBAL APPEND PROPERTY WB_INSTALLED_FILES ${ARGN})
endfunction()

# wb_install_library(<target>)
# One of the project's shared libraries, installed into <prefix>/lib (where the programs',
# helpers' and plug-ins' RUNPATH finds it, and the libraries' own $ORIGIN finds the ones they
# link) and built by tools/run whether or not a program links it.
# Every library that holds process-wide state and is linked by a plug-in as well as by its host
# is one of these (the foundation, settings, text, engine bridge, document and what they link):
# a static copy inside a plug-in would carry a second, silent set of singletons.
function(wb_install_library target)
  # The libraries define no export macro: their objects compile as they would in a static
  # library (and share its compiler cache entries).
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" DEFINE_SYMBOL "")
  install(TARGETS ${target} LIBRARY DESTINATION lib)
  get_target_property(base ${target} OUTPUT_NAME)
  if(NOT base)
    set(base ${target})
  endif()
  wb_expect_installed(lib/lib${base}.so)
  wb_runtime(${target})
endfunction()

# In a WB_SANITIZE build, every program and test carries the project's sanitizer options and
# leak suppressions (tools/sanitizers/lsan.supp) as built-in defaults, so that it runs cleanly
# when started by hand too. Variables such as ASAN_OPTIONS still add to or override them.
add_library(wb_sanitizer_defaults INTERFACE)
if(WB_SANITIZE)
  set(supp_file ${CMAKE_SOURCE_DIR}/tools/sanitizers/lsan.supp)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${supp_file})
  file(STRINGS ${supp_file} supp_lines REGEX "^[^#]")
  # The lines are joined with the two characters \n of a C string literal, not a line break.
  list(JOIN supp_lines "\\n" WB_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/sanitizer_defaults.cpp.in
    ${CMAKE_BINARY_DIR}/generated/sanitizer_defaults.cpp @ONLY)
  target_sources(wb_sanitizer_defaults INTERFACE ${CMAKE_BINARY_DIR}/generated/sanitizer_defaults.cpp)
endif()

# wb_add_program(<name> SOURCES ... [LIBS ...])
# One of the installed programs: built into bin/, installed into bin/, built after everything
# named to wb_runtime().
function(wb_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wb_sanitizer_defaults)
  # The project's shared libraries (the application core, the engine and its dictionary store)
  # are installed into <prefix>/lib: the installed program finds them there wherever the prefix is.
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
  install(TARGETS ${name} RUNTIME DESTINATION ${WB_INSTALL_BINDIR})
  wb_expect_installed(${WB_INSTALL_BINDIR}/${name})
  set_property(GLOBAL APPEND PROPERTY WB_PROGRAMS ${name})
endfunction()

# wb_add_helper(<name> SOURCES ... [LIBS ...])
# A helper program the programs run as a child (never started by a user): built into
# lib/workbench/ of the build tree and installed there, where wb::helperProgram("<name>") finds
# it; built with the programs.
function(wb_add_helper name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} wb_sanitizer_defaults)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${WB_INSTALL_HELPERDIR}
    INSTALL_RPATH "$ORIGIN/../../lib")
  install(TARGETS ${name} RUNTIME DESTINATION ${WB_INSTALL_HELPERDIR})
  wb_expect_installed(${WB_INSTALL_HELPERDIR}/${name})
  wb_runtime(${name})
endfunction()

# wb_finish_runtime(): called once, after every module has joined the build. Makes the target
# `workbench_runtime` (everything named to wb_runtime()) and has each program depend on it, the
# target `workbench_installed` (every program and workbench_runtime: what `cmake --install`
# installs, and what tools/run builds), and writes the list of expected installed files
# (wb_expect_installed) to <build>/installed-files.txt for tools/check-install.
function(wb_finish_runtime)
  get_property(installed GLOBAL PROPERTY WB_INSTALLED_FILES)
  list(JOIN installed "\n" installed)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/installed-files.txt CONTENT "${installed}\n" @ONLY)
  get_property(targets GLOBAL PROPERTY WB_RUNTIME_TARGETS)
  get_property(programs GLOBAL PROPERTY WB_PROGRAMS)
  add_custom_target(workbench_runtime)
  if(targets)
    add_dependencies(workbench_runtime ${targets})
  endif()
  foreach(p IN LISTS programs)
    add_dependencies(${p} workbench_runtime)
  endforeach()
  add_custom_target(workbench_installed)
  add_dependencies(workbench_installed workbench_runtime ${programs})
endfunction()

# wb_add_test(<name> SOURCES ... [LIBS ...])
# One GoogleTest executable per module; CTest discovers its cases. Tests run headless, in
# WB_TEST_ENV (CMakeLists.txt). A test that adds its own add_test() gives it WB_TEST_ENV too.
function(wb_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main
    wb_sanitizer_defaults)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The cases are listed when CTest starts, not right after linking: running a program the
  # moment it is linked can fail with ETXTBSY while a parallel build still holds it open.
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST
    TEST_LIST ${name}_TESTS)
  # gtest_discover_tests flattens its PROPERTIES into one list, which would cut the ENVIRONMENT
  # list after its first entry; so the environment is set by a script CTest reads after the
  # discovered tests. Each case gets settings, data and cache folders of its own: cases running
  # side by side would otherwise write over each other's settings file.
  set(shared_env ${WB_TEST_ENV})
  list(FILTER shared_env EXCLUDE REGEX "^XDG_(CONFIG|DATA|CACHE)_HOME=")
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_file}
    "foreach(t IN LISTS ${name}_TESTS)\n"
    "  string(MAKE_C_IDENTIFIER \"\${t}\" id)\n"
    "  set(home \"${CMAKE_BINARY_DIR}/tests/xdg/each/\${id}\")\n"
    "  set(env [==[${shared_env}]==])\n"
    "  list(APPEND env \"XDG_CONFIG_HOME=\${home}/config\" \"XDG_DATA_HOME=\${home}/data\" \"XDG_CACHE_HOME=\${home}/cache\")\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"\${env}\")\n"
    "endforeach()\n")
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
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark wb_sanitizer_defaults)
  # wb/testsupport/bench_main.h: the main that fails when a run stopped with an error.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/testsupport/include)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# wb_add_plugin(<name> [TEST] SOURCES ... [LIBS ...])
# A Qt plug-in (a MODULE library with Q_PLUGIN_METADATA) built into WB_PLUGIN_DIR as <name>.so,
# where wb::PluginLoader::load("<name>") finds it. Moc runs on its sources. Installed and built
# with the programs, unless TEST (a plug-in only tests load).
function(wb_add_plugin name)
  cmake_parse_arguments(ARG "TEST" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  wb_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Core)
  # Installed in lib/workbench/plugins: the shared libraries it shares with the host are two
  # levels up, in <prefix>/lib (the build tree's RUNPATH names the build's lib folder).
  set_target_properties(${name} PROPERTIES
    AUTOMOC ON
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${WB_PLUGIN_DIR}
    INSTALL_RPATH "$ORIGIN/../..")
  if(NOT ARG_TEST)
    install(TARGETS ${name} LIBRARY DESTINATION ${WB_INSTALL_PLUGINDIR})
    wb_expect_installed(${WB_INSTALL_PLUGINDIR}/${name}.so)
    wb_runtime(${name})
  endif()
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
  wb_install_data(DESTINATION ${ARG_DESTINATION} FILES ${ARG_FILES})
  wb_runtime(${name})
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
  target_link_libraries(${name}_replay PRIVATE ${ARG_LIBS} wb_sanitizer_defaults)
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
