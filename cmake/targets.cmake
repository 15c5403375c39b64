# Adds every folder under `parent` that has a CMakeLists.txt.
function(sw_add_folders parent)
  file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# sw_library(name libraries...): the sources of this folder and those beneath it, but for *main.cpp.
function(sw_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARGN})
endfunction()

# Building `programs` builds everything that is installed.
add_custom_target(programs)

# The commands that a person runs go to bin/, the programs that a session starts to their own directory. The
# loader finds those and the starter from its own place, by the same relative paths in the build tree, where
# every program sits in bin/.
include(GNUInstallDirs)
set(SW_PROGRAMS_DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/skeinwright)
set(SW_DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/skeinwright)
set(SW_DOC_DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/skeinwright)
file(RELATIVE_PATH SW_PROGRAMS_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SW_PROGRAMS_DESTINATION})
file(RELATIVE_PATH SW_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${SW_DATA_DESTINATION})

function(sw_add_program name source destination)
  add_executable(${name}_program ${source})
  set_target_properties(${name}_program PROPERTIES OUTPUT_NAME ${name})
  target_link_libraries(${name}_program PRIVATE ${ARGN})
  add_dependencies(programs ${name}_program)
  install(TARGETS ${name}_program DESTINATION ${destination})
endfunction()

# sw_program(name source libraries...): a command, installed in bin/. Its target is `name_program`.
function(sw_program name source)
  sw_add_program(${name} ${source} ${CMAKE_INSTALL_BINDIR} ${ARGN})
endfunction()

# sw_session_program(name source libraries...): a program that only a session starts.
function(sw_session_program name source)
  sw_add_program(${name} ${source} ${SW_PROGRAMS_DESTINATION} ${ARGN})
endfunction()

# sw_tests(name libraries...): the *_test.cpp of this folder and those beneath it, as `name_tests`.
function(sw_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *_test.cpp)
  add_executable(${name}_tests ${sources})
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
  target_compile_options(${name}_tests PRIVATE -O0)
  target_link_libraries(${name}_tests PRIVATE ${ARGN} test_support GTest::gmock_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 300 LABELS ${name})
endfunction()
