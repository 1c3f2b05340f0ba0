# Helpers shared by every subsystem: one call declares a program, one its tests.

option(WORKSPACE_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

set(WORKSPACE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Werror)
# Single-precision results must be those of plain IEEE arithmetic, step by step.
set(WORKSPACE_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
set(WORKSPACE_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(WORKSPACE_SANITIZE)
  add_compile_options(${WORKSPACE_SANITIZER_FLAGS} -O1)
  add_link_options(${WORKSPACE_SANITIZER_FLAGS})
endif()

# Programs built for the tests only (with a data directory relative to the
# working directory, or the fixed clock) live apart from the delivered ones.
set(WORKSPACE_TESTBIN_DIR ${CMAKE_BINARY_DIR}/testbin)

function(workspace_require_absolute variable)
  if(NOT IS_ABSOLUTE "${${variable}}")
    message(FATAL_ERROR "${variable} must be an absolute path (got '${${variable}}')")
  endif()
endfunction()

function(workspace_compile_flags target)
  target_compile_options(${target} PRIVATE ${WORKSPACE_WARNINGS} ${WORKSPACE_FLOAT_FLAGS})
endfunction()

# workspace_program(<name> [TARGET <target>] SOURCES <src>... [LIBS <lib>...]
#                   [DEFINES <def>...])
# Builds the executable <name> (target <target>, default <name>), linked with the
# console helpers, and installs it in bin/.
function(workspace_program name)
  cmake_parse_arguments(P "" "TARGET" "SOURCES;LIBS;DEFINES" ${ARGN})
  if(NOT P_TARGET)
    set(P_TARGET ${name})
  endif()
  add_executable(${P_TARGET} ${P_SOURCES})
  set_target_properties(${P_TARGET} PROPERTIES
    WORKSPACE_SOURCES "${P_SOURCES}" WORKSPACE_LIBS "${P_LIBS}"
    WORKSPACE_DEFINES "${P_DEFINES}")
  if(P_TARGET STREQUAL name)
    install(TARGETS ${P_TARGET} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  else()
    # Ninja gives every executable a short alias named after its file, which
    # clashes with reserved names such as "test": build it under the target's
    # name aside and copy it to its own file name.
    set_target_properties(${P_TARGET} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/renamed)
    add_custom_command(TARGET ${P_TARGET} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${P_TARGET}>
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
      VERBATIM)
    install(PROGRAMS $<TARGET_FILE:${P_TARGET}> DESTINATION ${CMAKE_INSTALL_BINDIR}
      RENAME ${name})
  endif()
  target_include_directories(${P_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${P_TARGET} PRIVATE ${P_DEFINES})
  target_link_libraries(${P_TARGET} PRIVATE startup console ${P_LIBS})
  workspace_compile_flags(${P_TARGET})
endfunction()

# workspace_program_variant(<variant> FROM <target> [DEFINES <def>...] [FAKE_CLOCK])
# A test-only build of a program from the same sources: extra definitions
# (they override the program's own of the same name), and with FAKE_CLOCK the
# fixed clock in place of the real one.  Not installed.
function(workspace_program_variant variant)
  cmake_parse_arguments(V "FAKE_CLOCK" "FROM" "DEFINES" ${ARGN})
  get_target_property(sources ${V_FROM} WORKSPACE_SOURCES)
  get_target_property(libs ${V_FROM} WORKSPACE_LIBS)
  get_target_property(defines ${V_FROM} WORKSPACE_DEFINES)
  get_target_property(source_dir ${V_FROM} SOURCE_DIR)
  if(V_FAKE_CLOCK)
    list(TRANSFORM libs REPLACE "^clock$" "clock_fake")
  endif()
  foreach(def IN LISTS V_DEFINES)
    string(REGEX REPLACE "=.*" "" key "${def}")
    list(FILTER defines EXCLUDE REGEX "^${key}(=|$)")
  endforeach()
  list(TRANSFORM sources PREPEND "${source_dir}/" REGEX "^[^/$]")
  add_executable(${variant} ${sources})
  set_target_properties(${variant} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORKSPACE_TESTBIN_DIR})
  target_include_directories(${variant} PRIVATE ${source_dir})
  target_compile_definitions(${variant} PRIVATE ${defines} ${V_DEFINES})
  target_link_libraries(${variant} PRIVATE startup console ${libs})
  workspace_compile_flags(${variant})
endfunction()

# workspace_object_module(<target> SOURCES <src>... [HEADERS <h>...] [INSTALL_NAME <file.o>]
#                         [LIBS <lib>...])
# A module delivered compiled on its own: an object library that programs link
# from, installed as lib/<INSTALL_NAME> with its headers in include/.
function(workspace_object_module target)
  cmake_parse_arguments(M "" "INSTALL_NAME" "SOURCES;HEADERS;LIBS" ${ARGN})
  add_library(${target} OBJECT ${M_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_LIBS})
  workspace_compile_flags(${target})
  if(NOT M_INSTALL_NAME)
    set(M_INSTALL_NAME ${target}.o)
  endif()
  install(FILES $<TARGET_OBJECTS:${target}> DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME ${M_INSTALL_NAME})
  if(M_HEADERS)
    install(FILES ${M_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  endif()
endfunction()

# workspace_data_dir(<target> DIR <absolute dir> [EMPTY_FILES <name>...]
#                    [COPY_FILES <path>...])
# Prepares a data directory at build time (target <target>, part of ALL) and
# again at install: the directory is created, missing empty files are created
# and missing sample files copied.  Existing files are never touched.
function(workspace_data_dir target)
  cmake_parse_arguments(D "" "DIR" "EMPTY_FILES;COPY_FILES" ${ARGN})
  # A command argument holding a list would be split on its semicolons: keep
  # each list whole as one argument.
  string(REPLACE ";" "$<SEMICOLON>" empty "${D_EMPTY_FILES}")
  string(REPLACE ";" "$<SEMICOLON>" copy "${D_COPY_FILES}")
  set(args -DDIR=${D_DIR} "-DEMPTY_FILES=${empty}" "-DCOPY_FILES=${copy}")
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} ${args} -P ${PROJECT_SOURCE_DIR}/cmake/PrepareDataDir.cmake
    DEPENDS ${D_COPY_FILES}
    COMMENT "Preparing ${D_DIR}" VERBATIM)
  # Inside the quoted arguments of the install code the semicolons stay as they are.
  install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -DDIR=${D_DIR} \"-DEMPTY_FILES=${D_EMPTY_FILES}\" \"-DCOPY_FILES=${D_COPY_FILES}\" -P \"${PROJECT_SOURCE_DIR}/cmake/PrepareDataDir.cmake\" COMMAND_ERROR_IS_FATAL ANY)")
endfunction()

# workspace_transcript_test(<name> SOURCES <src>... DEPENDS <target>...)
# A GoogleTest executable built on the transcript harness.  The programs it
# runs are found by name in the delivered or the test-only bin directory.
function(workspace_transcript_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE transcript ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  workspace_compile_flags(${name})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 600)
endfunction()
