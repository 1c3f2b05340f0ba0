# The check of READS (workspace_program, Workspace.cmake), at configure time.
#
# A source that READS names is compiled once for each value of the macros
# READS gives it, and every build of a program that agrees on them shares
# the object: a macro that the source reads and READS leaves out would have
# two builds share an object that one of them needed compiled another way.
# So each such source is read, with the headers of the tree it includes by
# a quoted name: every macro that a build defines and the source reads (in
# a condition, #if, #ifdef, #ifndef, #elif or defined(), or anywhere in its
# code; comments aside) must be in its READS entry, and every macro of the
# entry must be read.  Where they disagree the configure step stops, naming
# the source and the macro.
#
# As a script, for the test of the check itself:
#
#   cmake -DSOURCE=<file> -DLISTED=<macro>+<macro> -DDEFINES=<def>,<def> -P ReadsCheck.cmake
#
# ends with the same error, or with status 0 when they agree.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# The text of <file> without its comments, followed by that of each header
# it includes by a quoted name that is found beside it or in <dirs>, each
# once.  Kept for the configure step: many builds ask for the same sources.
function(workspace_source_text out file dirs)
  string(MD5 key "${file};${dirs}")
  get_property(known GLOBAL PROPERTY WORKSPACE_SOURCE_TEXT_${key} SET)
  if(known)
    get_property(text GLOBAL PROPERTY WORKSPACE_SOURCE_TEXT_${key})
    set(${out} "${text}" PARENT_SCOPE)
    return()
  endif()
  set(all "")
  set(pending "${file}")
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${current}")
    file(READ "${current}" text)
    # Block comments, then line comments.
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " text "${text}")
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    string(APPEND all "${text}\n")
    get_filename_component(here "${current}" DIRECTORY)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[^\"\n]+\"" includes "${text}")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^.*\"([^\"]+)\"$" "\\1" name "${include}")
      foreach(dir IN LISTS here dirs)
        if(EXISTS "${dir}/${name}" AND NOT IS_DIRECTORY "${dir}/${name}")
          get_filename_component(found "${dir}/${name}" ABSOLUTE)
          list(APPEND pending "${found}")
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set_property(GLOBAL PROPERTY WORKSPACE_SOURCE_TEXT_${key} "${all}")
  set(${out} "${all}" PARENT_SCOPE)
endfunction()

# workspace_check_reads(<source> <listed> <defines> <dirs>): <listed>, the
# macros READS names for <source> (a list), against those of <defines> (a
# build's definitions, NAME or NAME=value) that <source> reads.
function(workspace_check_reads source listed defines dirs)
  workspace_source_text(text "${source}" "${dirs}")
  set(named "${source}")
  if(PROJECT_SOURCE_DIR)
    file(RELATIVE_PATH named "${PROJECT_SOURCE_DIR}" "${source}")
  endif()
  set(defined "")
  foreach(def IN LISTS defines)
    if(def MATCHES "^([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND defined "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  foreach(macro IN LISTS defined listed)
    if(text MATCHES "(^|[^A-Za-z0-9_])${macro}($|[^A-Za-z0-9_])")
      set(reads TRUE)
    else()
      set(reads FALSE)
    endif()
    if(reads AND NOT macro IN_LIST listed)
      message(FATAL_ERROR "READS: ${named} reads ${macro}, which its entry leaves out: "
                          "add it (<source>=<macro>+<macro>), or its builds would share an "
                          "object compiled for one value of ${macro}")
    endif()
    if(NOT reads AND macro IN_LIST listed)
      message(FATAL_ERROR "READS: ${named} does not read ${macro}, which its entry names: "
                          "take it out")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  string(REPLACE "+" ";" listed "${LISTED}")
  string(REPLACE "," ";" defines "${DEFINES}")
  workspace_check_reads("${SOURCE}" "${listed}" "${defines}" "")
endif()
