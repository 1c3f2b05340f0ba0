# Helpers shared by every subsystem: one call declares a program, one its tests,
# one a data directory.

include(${CMAKE_CURRENT_LIST_DIR}/SharedData.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ProgramTable.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ReadsCheck.cmake)

option(WORKSPACE_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

# Warnings are only warnings here: the presets and CI turn them into errors
# with CMAKE_COMPILE_WARNING_AS_ERROR, so that a newer compiler's new warning
# never stops someone else's plain build.
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
  set(WORKSPACE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wformat=2)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 warns inside its own std::string when a literal is added
    # to a temporary string (operator+(const char*, string&&)): the overlap it
    # reports cannot happen.
    list(APPEND WORKSPACE_WARNINGS -Wno-restrict)
  endif()
  # Single-precision results must be those of plain IEEE arithmetic, step by step.
  set(WORKSPACE_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
  # The tests' own code (tables of transcripts, the harness) is built
  # unoptimised whatever the preset: it checks the programs, built as the
  # preset says, and its huge initialisers took most of a build at -O2.
  # -Winvalid-pch: a precompiled header that cannot be used stops the build
  # instead of slowing it silently.
  set(WORKSPACE_TEST_FLAGS -O0 -Winvalid-pch)
  set(WORKSPACE_SANITIZER_FLAGS
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
else()
  message(WARNING "${CMAKE_CXX_COMPILER_ID} is neither GCC nor Clang: the workspace's "
                  "warnings and its strict floating-point setting are not applied")
  if(WORKSPACE_SANITIZE)
    message(FATAL_ERROR "WORKSPACE_SANITIZE needs GCC or Clang")
  endif()
endif()

# The packages' build: the binaries and their debug information name the
# source tree as "." and the build tree as "./build", wherever the trees are
# and whatever the build directory's name (a path with blanks too, which a
# flag in CMAKE_CXX_FLAGS could not hold).  The compiler takes the last map
# that matches: the build tree's, inside the source tree or not, comes last.
option(WORKSPACE_REPRODUCIBLE
  "Map the source and build directories to . and ./build in what the compiler writes" OFF)
if(WORKSPACE_REPRODUCIBLE)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
  if(NOT CMAKE_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
    add_compile_options("-ffile-prefix-map=${CMAKE_BINARY_DIR}=./build")
  endif()
endif()

if(WORKSPACE_SANITIZE)
  add_compile_options(${WORKSPACE_SANITIZER_FLAGS} -O1)
  add_link_options(${WORKSPACE_SANITIZER_FLAGS})
endif()

# Programs built for the tests only (with a data directory relative to the
# working directory, or the fixed clock) live apart from the delivered ones.
set(WORKSPACE_TESTBIN_DIR ${CMAKE_BINARY_DIR}/testbin)
# Programs built for the installed layout only (their data directories are
# the installed ones): never run from the build tree.
set(WORKSPACE_INSTALLED_BIN_DIR ${CMAKE_BINARY_DIR}/installed)
# Where the install puts the programs; bin/ holds only the atelier command.
set(WORKSPACE_PROGRAM_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/atelier)
# The development files: headers, object modules and the libraries they call,
# in directories of their own, where their short names meet no other package's.
set(WORKSPACE_HEADER_INSTALL_DIR ${CMAKE_INSTALL_INCLUDEDIR}/atelier)
set(WORKSPACE_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/atelier)
# What every install rule belongs to unless it says otherwise: the programs
# and what they read (the package atelier).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME runtime)

# The table of the workspace's programs, one line each: its name, a tab and
# what it does in one line.  atelier and ./run list it; every
# workspace_program has its line there.
set(WORKSPACE_PROGRAM_TABLE ${PROJECT_SOURCE_DIR}/atelier/programs.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY
  CMAKE_CONFIGURE_DEPENDS ${WORKSPACE_PROGRAM_TABLE})
workspace_read_program_table(${WORKSPACE_PROGRAM_TABLE} workspace_table_names)
set_property(GLOBAL PROPERTY WORKSPACE_TABLE_NAMES ${workspace_table_names})

function(workspace_require_absolute variable)
  if(NOT IS_ABSOLUTE "${${variable}}")
    message(FATAL_ERROR "${variable} must be an absolute path (got '${${variable}}')")
  endif()
endfunction()

function(workspace_compile_flags target)
  target_compile_options(${target} PRIVATE ${WORKSPACE_WARNINGS} ${WORKSPACE_FLOAT_FLAGS})
endfunction()

# workspace_data_location(<variable> BUILD_TREE <name> INSTALLED <default> DOC <text>)
# A data directory whose path is built into the programs that use it, as the
# macro <variable>.  The installed programs use the cache variable <variable>
# (absolute; empty means <default>, which follows the install prefix): a
# packager sets it at configure time.  The programs of the build tree use
# <build>/data/<name>, held in BUILD_TREE_<variable>, so that building
# writes nothing outside the build directory.
function(workspace_data_location variable)
  cmake_parse_arguments(L "" "BUILD_TREE;INSTALLED;DOC" "" ${ARGN})
  set(${variable} "" CACHE PATH "${L_DOC} (empty: ${L_INSTALLED})")
  set(path "$CACHE{${variable}}")
  if(path STREQUAL "")
    set(path "${L_INSTALLED}")
  endif()
  set(${variable} "${path}")
  workspace_require_absolute(${variable})
  set(${variable} "${path}" PARENT_SCOPE)
  set(BUILD_TREE_${variable} "${CMAKE_BINARY_DIR}/data/${L_BUILD_TREE}" PARENT_SCOPE)
  # For the manual page's list of files.
  set_property(GLOBAL PROPERTY WORKSPACE_LOCATION_${variable} "${path}")
endfunction()

# workspace_data_dir(<target> LOCATION <variable> [SUBDIR <dir>]
#                    [EMPTY_FILES <name>...] [COPY_FILES <path>...]
#                    [SHARED_BY <program> GROUP <group> [LOCK_FILES <name>...]])
# Prepares a data directory of a workspace_data_location: the build prepares
# the build tree's (target <target>, part of ALL), the install the installed
# one (under DESTDIR when set).  The directory is created, missing empty files
# are created and missing sample files copied; existing files are never touched.
#
# SHARED_BY names the program that keeps its players' data there, on a machine
# of many users: the install code goes to the component "gamedata", which no
# package holds (the package's maintainer scripts prepare that directory
# instead, see packaging/).  With a GROUP (empty: none), the LOCK_FILES are
# created too, and an install as root makes the installed <program> setgid
# <group> and what it creates (the directory, its files and its lock files)
# gets the owners and modes of shared data, written in SharedData.cmake.
function(workspace_data_dir target)
  cmake_parse_arguments(D "" "LOCATION;SUBDIR;SHARED_BY;GROUP" "EMPTY_FILES;COPY_FILES;LOCK_FILES"
    ${ARGN})
  if(NOT DEFINED BUILD_TREE_${D_LOCATION})
    message(FATAL_ERROR "workspace_data_dir(${target}): '${D_LOCATION}' is no workspace_data_location")
  endif()
  set(build_dir "${BUILD_TREE_${D_LOCATION}}")
  set(installed_dir "${${D_LOCATION}}")
  if(D_SUBDIR)
    string(APPEND build_dir "/${D_SUBDIR}")
    string(APPEND installed_dir "/${D_SUBDIR}")
  endif()
  set(script ${PROJECT_SOURCE_DIR}/cmake/PrepareDataDir.cmake)
  # A command argument holding a list would be split on its semicolons: keep
  # each list whole as one argument.
  string(REPLACE ";" "$<SEMICOLON>" empty "${D_EMPTY_FILES}")
  string(REPLACE ";" "$<SEMICOLON>" copy "${D_COPY_FILES}")
  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -DDIR=${build_dir} "-DEMPTY_FILES=${empty}" "-DCOPY_FILES=${copy}"
            -P ${script}
    DEPENDS ${D_COPY_FILES}
    COMMENT "Preparing ${build_dir}" VERBATIM)

  set(component "${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME}")
  set(shared "")
  if(D_SHARED_BY)
    set(component gamedata)
    if(D_GROUP)
      workspace_installed_program(program ${D_SHARED_BY})
      set(shared "\"-DGROUP=${D_GROUP}\" \"-DLOCK_FILES=${D_LOCK_FILES}\" \"-DSETGID_PROGRAM=${program}\"")
    endif()
    set_property(GLOBAL APPEND PROPERTY WORKSPACE_SHARED_DATA ${D_LOCATION})
    set_property(GLOBAL PROPERTY WORKSPACE_SHARED_DATA_${D_LOCATION}
      "${installed_dir}" "${D_SHARED_BY}" "${D_GROUP}")
    set_property(GLOBAL PROPERTY WORKSPACE_SHARED_FILES_${D_LOCATION} ${D_EMPTY_FILES})
    set_property(GLOBAL PROPERTY WORKSPACE_SHARED_LOCKS_${D_LOCATION} ${D_LOCK_FILES})
  endif()
  # Inside the quoted arguments of the install code the semicolons stay as they are.
  install(CODE "message(STATUS \"Preparing: \$ENV{DESTDIR}${installed_dir}\")
    execute_process(COMMAND \"${CMAKE_COMMAND}\" \"-DDIR=\$ENV{DESTDIR}${installed_dir}\"
      \"-DEMPTY_FILES=${D_EMPTY_FILES}\" \"-DCOPY_FILES=${D_COPY_FILES}\" ${shared} -P \"${script}\"
      COMMAND_ERROR_IS_FATAL ANY)" COMPONENT ${component})
endfunction()

# The installed <name>, as install code names it (DESTDIR and the prefix of
# the install's own time).
function(workspace_installed_program variable name)
  set(${variable} "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WORKSPACE_PROGRAM_INSTALL_DIR}/${name}"
      PARENT_SCOPE)
endfunction()

# workspace_program(<name> [TARGET <target>] SOURCES <src>... [LIBS <lib>...]
#                   [DEFINES <def>...] [DATA_DIRS <variable>...]
#                   [INSTALLED_DEFINES <def>...] [READS <src>=<macro>[+<macro>]...])
# Builds the executable <name> in bin/ (target <target>, default <name>),
# linked with the console helpers; the install puts it in libexec/atelier,
# where the atelier command finds it.  <name> needs its line in the program
# table.  DATA_DIRS names the workspace_data_locations its sources take as
# macros: bin/<name> gets the build tree's directories, and the install takes
# <target>-installed, the same sources built with the installed directories
# and the INSTALLED_DEFINES.
#
# A program built several ways (its installed and test-only builds) names with
# READS the macros each of its sources reads, "<src>=<macro>+<macro>" ("<src>="
# for none): that source is then compiled once for each value of those
# macros, and every build of the program that agrees on them shares the
# object.  Each build checks the entries against the sources
# (cmake/ReadsCheck.cmake): a macro that a source reads and its entry leaves
# out, or one that its entry names and it does not read, stops the configure
# step with the source and the macro named.
function(workspace_program name)
  cmake_parse_arguments(P "" "TARGET" "SOURCES;LIBS;DEFINES;DATA_DIRS;INSTALLED_DEFINES;READS"
    ${ARGN})
  if(NOT P_TARGET)
    set(P_TARGET ${name})
  endif()
  get_property(listed GLOBAL PROPERTY WORKSPACE_TABLE_NAMES)
  if(NOT name IN_LIST listed)
    message(FATAL_ERROR "${name} has no line in ${WORKSPACE_PROGRAM_TABLE}: add one, "
                        "its name, a tab and what it does")
  endif()
  set(defines ${P_DEFINES})
  set(installed_defines "")
  foreach(location IN LISTS P_DATA_DIRS)
    if(NOT DEFINED BUILD_TREE_${location})
      message(FATAL_ERROR "workspace_program(${name}): '${location}' is no workspace_data_location")
    endif()
    list(APPEND defines "${location}=\"${BUILD_TREE_${location}}\"")
    list(APPEND installed_defines "${location}=\"${${location}}\"")
  endforeach()

  set(installed_defines ${installed_defines} ${P_INSTALLED_DEFINES})

  workspace_program_sources(compiled ${P_TARGET} "${CMAKE_CURRENT_SOURCE_DIR}" "${P_SOURCES}"
    "${P_READS}" "${defines}" "${P_LIBS}")
  add_executable(${P_TARGET} ${compiled})
  # Even when every source is an object library's.
  set_target_properties(${P_TARGET} PROPERTIES LINKER_LANGUAGE CXX)
  set_target_properties(${P_TARGET} PROPERTIES
    WORKSPACE_SOURCES "${P_SOURCES}" WORKSPACE_LIBS "${P_LIBS}"
    WORKSPACE_DEFINES "${defines}" WORKSPACE_READS "${P_READS}")
  if(NOT P_TARGET STREQUAL name)
    # Ninja gives every executable a short alias named after its file, which
    # clashes with reserved names such as "test": build it under the target's
    # name aside and copy it to its own file name.
    set_target_properties(${P_TARGET} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/renamed)
    add_custom_command(TARGET ${P_TARGET} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${P_TARGET}>
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}
      VERBATIM)
  endif()
  target_include_directories(${P_TARGET} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${P_TARGET} PRIVATE ${defines})
  target_link_libraries(${P_TARGET} PRIVATE startup console ${P_LIBS})
  workspace_compile_flags(${P_TARGET})

  set(installed ${P_TARGET})
  if(P_DATA_DIRS)
    set(installed ${P_TARGET}-installed)
    workspace_program_variant(${installed} FROM ${P_TARGET} DEFINES ${installed_defines})
    set_target_properties(${installed} PROPERTIES
      RUNTIME_OUTPUT_DIRECTORY ${WORKSPACE_INSTALLED_BIN_DIR})
  endif()
  install(PROGRAMS $<TARGET_FILE:${installed}> DESTINATION ${WORKSPACE_PROGRAM_INSTALL_DIR}
    RENAME ${name})
  # install(PROGRAMS) strips nothing: strip as install(TARGETS) would.
  workspace_installed_program(installed_file ${name})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" \"${installed_file}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
  set_property(GLOBAL APPEND PROPERTY WORKSPACE_PROGRAMS ${name})
  set_property(GLOBAL PROPERTY WORKSPACE_TARGET_${name} ${P_TARGET})
  # For the packages' debug symbols: the executable that is installed.
  set_property(GLOBAL PROPERTY WORKSPACE_INSTALLED_TARGET_${name} ${installed})
endfunction()

# workspace_program_sources(<out> <target> <source dir> <sources> <reads> <defines> <libs>)
# What a build of <target>'s program compiles: each source that <reads>
# names becomes the objects of an object library compiled with only the
# <defines> it reads, made by the first build that needs it and taken by
# every later one, of this program or another; the others are compiled by
# the build itself.
function(workspace_program_sources out target source_dir sources reads defines libs)
  set(result "")
  foreach(source IN LISTS sources)
    set(read_macros "")
    set(listed FALSE)
    foreach(entry IN LISTS reads)
      if(entry MATCHES "^([^=]+)=(.*)$" AND CMAKE_MATCH_1 STREQUAL source)
        set(listed TRUE)
        string(REPLACE "+" ";" read_macros "${CMAKE_MATCH_2}")
      endif()
    endforeach()
    if(NOT source MATCHES "^[/$]")
      set(source "${source_dir}/${source}")
    endif()
    if(NOT listed)
      list(APPEND result "${source}")
      continue()
    endif()
    workspace_check_reads("${source}" "${read_macros}" "${defines}"
      "${source_dir};${PROJECT_SOURCE_DIR}/common")
    # The last definition of a macro is the one the compiler keeps.
    set(relevant "")
    foreach(macro IN LISTS read_macros)
      set(value "")
      foreach(def IN LISTS defines)
        if(def MATCHES "^${macro}(=|$)")
          set(value "${def}")
        endif()
      endforeach()
      if(NOT value STREQUAL "")
        list(APPEND relevant "${value}")
      endif()
    endforeach()
    # Named from the source's place in the tree, not the tree's own place.
    file(RELATIVE_PATH place ${PROJECT_SOURCE_DIR} ${source})
    string(MD5 key "${place};${relevant}")
    string(SUBSTRING "${key}" 0 8 key)
    get_filename_component(stem "${source}" NAME_WE)
    # The same source with the same macros is the same object, whichever
    # program takes it.
    set(objects objects_${stem}_${key})
    if(NOT TARGET ${objects})
      add_library(${objects} OBJECT ${source})
      target_include_directories(${objects} PRIVATE ${source_dir})
      target_compile_definitions(${objects} PRIVATE ${relevant})
      # For the headers only: the objects are linked into each build.
      target_link_libraries(${objects} PRIVATE console ${libs})
      workspace_compile_flags(${objects})
    endif()
    list(APPEND result "$<TARGET_OBJECTS:${objects}>")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# workspace_speaks_as(<target> <name>)
# A test build of a program tells its failures under the program's name
# ("<programme> : <message>"), as the program itself does: its transcripts are
# the program's.  The name a program speaks under is its process's own
# (report::programName); a generated source sets it before main.
function(workspace_speaks_as target name)
  set(source ${CMAKE_BINARY_DIR}/speaks_as/${target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT [=[
// Generated: the test build @target@ speaks as @name@.
#include <errno.h>

namespace {
char name[] = "@name@";
__attribute__((constructor(101))) void speakAsTheProgram() { program_invocation_short_name = name; }
}  // namespace
]=] @ONLY)
  target_sources(${target} PRIVATE ${source})
endfunction()

# workspace_program_variant(<variant> FROM <target> [DEFINES <def>...] [FAKE_CLOCK])
# A test-only build of a program from the same sources: extra definitions
# (they override the program's own of the same name, data directories
# included), and with FAKE_CLOCK the fixed clock in place of the real one.
# Not installed.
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
  get_target_property(reads ${V_FROM} WORKSPACE_READS)
  workspace_program_sources(compiled ${V_FROM} "${source_dir}" "${sources}" "${reads}"
    "${defines};${V_DEFINES}" "${libs}")
  add_executable(${variant} ${compiled})
  set_target_properties(${variant} PROPERTIES LINKER_LANGUAGE CXX)
  set_target_properties(${variant} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${WORKSPACE_TESTBIN_DIR})
  target_include_directories(${variant} PRIVATE ${source_dir})
  target_compile_definitions(${variant} PRIVATE ${defines} ${V_DEFINES})
  target_link_libraries(${variant} PRIVATE startup console ${libs})
  workspace_compile_flags(${variant})
  workspace_speaks_as(${variant} ${V_FROM})
endfunction()

# workspace_object_module(<target> SOURCES <src>... [HEADERS <h>...] [INSTALL_NAME <file.o>]
#                         [LIBS <lib>...])
# A module delivered compiled on its own: an object library that programs link
# from, installed as <libdir>/atelier/<INSTALL_NAME> with its headers in
# include/atelier/ (the development files, component "development").
function(workspace_object_module target)
  cmake_parse_arguments(M "" "INSTALL_NAME" "SOURCES;HEADERS;LIBS" ${ARGN})
  add_library(${target} OBJECT ${M_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_LIBS})
  workspace_compile_flags(${target})
  if(NOT M_INSTALL_NAME)
    set(M_INSTALL_NAME ${target}.o)
  endif()
  install(FILES $<TARGET_OBJECTS:${target}> DESTINATION ${WORKSPACE_MODULE_INSTALL_DIR}
    RENAME ${M_INSTALL_NAME} COMPONENT development)
  if(M_HEADERS)
    install(FILES ${M_HEADERS} DESTINATION ${WORKSPACE_HEADER_INSTALL_DIR} COMPONENT development)
  endif()
endfunction()

# workspace_gzip(<target> <source> <name>): <source> compressed by the build
# into <current binary dir>/<name> (target <target>, part of ALL), as Debian
# wants manual pages and changelogs: gzip -9n, no name nor time inside.
function(workspace_gzip target source name)
  find_program(WORKSPACE_GZIP gzip REQUIRED)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DGZIP=${WORKSPACE_GZIP} -DIN=${source} -DOUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake
    DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/Gzip.cmake VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

# workspace_test(<name> SOURCES <src>... [DEPENDS <target>...] [LIBS <lib>...]
#                [RESOURCE_LOCK <resource>...])
# A GoogleTest executable, its tests registered with ctest: transcript tests
# over the programs DEPENDS builds (found by name in the delivered or the
# test-only bin directory), unit tests of the libraries LIBS links, or both.
# The transcript harness is always linked.  RESOURCE_LOCK: what its tests
# change for the whole machine (such as a sysctl), which no two tests that
# name it change at once.
function(workspace_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;DEPENDS;LIBS;RESOURCE_LOCK" ${ARGN})
  # Sources outside a tests/ directory are the code under test: built apart,
  # as the preset builds the programs.
  set(test_sources "")
  set(code_sources "")
  foreach(source IN LISTS T_SOURCES)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE path)
    if(path MATCHES "/tests/")
      list(APPEND test_sources ${source})
    else()
      list(APPEND code_sources ${source})
    endif()
  endforeach()
  add_executable(${name} ${test_sources})
  if(code_sources)
    add_library(${name}_code OBJECT ${code_sources})
    target_include_directories(${name}_code PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name}_code PRIVATE ${T_LIBS})
    workspace_compile_flags(${name}_code)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${name}_code>)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE transcript ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  workspace_test_flags(${name})
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  set(properties TIMEOUT 600)
  if(T_RESOURCE_LOCK)
    list(JOIN T_RESOURCE_LOCK "\\;" locks)
    list(APPEND properties RESOURCE_LOCK "${locks}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# The flags of the tests' own code, and the harness's precompiled header
# (GoogleTest and transcript.h), made once with the harness and used by every
# test: the harness's compile definitions are those of every test, which may
# add their own.
function(workspace_test_flags target)
  workspace_compile_flags(${target})
  target_compile_options(${target} PRIVATE ${WORKSPACE_TEST_FLAGS})
  if(TARGET transcript AND NOT target STREQUAL "transcript")
    target_precompile_headers(${target} REUSE_FROM transcript)
  endif()
endfunction()
