# Coverage-guided fuzzing of the parsers that read outside data (clang's
# libFuzzer with the address and undefined-behaviour sanitizers).
#
# With WORKSPACE_FUZZ on, every library is built with coverage
# instrumentation and each fuzz target becomes a test that runs the fuzzer for
# WORKSPACE_FUZZ_SECONDS, starting from its seed directory.  A target runs
# longer by hand:
#   build/fuzz/fuzz/<target> -max_total_time=600 build/fuzz/fuzz/corpus/<target> <seeds>

option(WORKSPACE_FUZZ "Build the fuzz targets (clang only)" OFF)
set(WORKSPACE_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs as a test")

if(WORKSPACE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "WORKSPACE_FUZZ needs clang (libFuzzer)")
  endif()
  set(fuzz_sanitizers
      -fsanitize=address,undefined,float-cast-overflow
      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${fuzz_sanitizers} -fsanitize=fuzzer-no-link)
  add_link_options(${fuzz_sanitizers})
  enable_testing()
  # What the fuzz preset builds: the fuzz targets and what they link, not the
  # programs, which the clang preset builds and tests.
  add_custom_target(fuzz_targets)
endif()

# workspace_fuzz_target(<name> SOURCES <src>... SEEDS <dir> [LIBS <lib>...]
#                       [DEFINES <def>...])
function(workspace_fuzz_target name)
  if(NOT WORKSPACE_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS;DEFINES" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/common/fuzz)
  target_compile_definitions(${name} PRIVATE ${F_DEFINES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  workspace_compile_flags(${name})
  add_dependencies(fuzz_targets ${name})
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
  set(artifacts ${CMAKE_BINARY_DIR}/fuzz/artifacts)
  file(MAKE_DIRECTORY ${corpus} ${artifacts})
  # New inputs go to the corpus in the build tree; the seeds stay as committed.
  add_test(NAME fuzz_${name}
    COMMAND ${name} -max_total_time=${WORKSPACE_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
            -close_fd_mask=1 -print_final_stats=1 -artifact_prefix=${artifacts}/${name}-
            ${corpus} ${F_SEEDS})
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT 600)
endfunction()
