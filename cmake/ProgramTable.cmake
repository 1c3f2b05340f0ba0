# The table of the workspace's programs, atelier/programs.txt: one line a
# program, its name, one or more tabs and what it does in one line.  Lines
# that start with # and empty lines are comments.  This is its one reader:
# the build includes it (Workspace.cmake), and ./run asks it in script mode:
#
#   cmake -DTABLE=<programs.txt> [-DNAME=<name>] -P ProgramTable.cmake
#
# prints each program's line, "<name><tab><description>", in the table's
# order; with NAME, only that program's (nothing when the table has none).

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# workspace_read_program_table(<file> <names variable>): the names, in order;
# each description in the global property WORKSPACE_DESCRIPTION_<name>.
function(workspace_read_program_table table names_variable)
  file(READ ${table} text)
  if(text MATCHES "[;\\\\\"]")
    message(FATAL_ERROR "${table}: no semicolon, backslash or double quote, please")
  endif()
  file(STRINGS ${table} lines ENCODING UTF-8 REGEX "^[^#]")
  set(names "")
  foreach(line IN LISTS lines)
    # A name never starts with a dash: atelier's options could not reach it.
    if(NOT line MATCHES "^([A-Za-z0-9_][A-Za-z0-9_-]*)\t+([^\t]+)$")
      message(FATAL_ERROR "${table}: not \"name<tab>description\" "
                          "(a name of letters, digits, _ and -, not starting with -): '${line}'")
    endif()
    if(CMAKE_MATCH_1 IN_LIST names)
      message(FATAL_ERROR "${table}: ${CMAKE_MATCH_1} has two lines")
    endif()
    list(APPEND names ${CMAKE_MATCH_1})
    set_property(GLOBAL PROPERTY WORKSPACE_DESCRIPTION_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  set(${names_variable} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT TABLE)
    message(FATAL_ERROR "cmake -DTABLE=<programs.txt> [-DNAME=<name>] -P ProgramTable.cmake")
  endif()
  workspace_read_program_table(${TABLE} names)
  if(DEFINED NAME)
    if(NAME IN_LIST names)
      set(names ${NAME})
    else()
      set(names "")
    endif()
  endif()
  set(out "")
  foreach(name IN LISTS names)
    get_property(description GLOBAL PROPERTY WORKSPACE_DESCRIPTION_${name})
    string(APPEND out "${name}\t${description}\n")
  endforeach()
  if(NOT out STREQUAL "")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${out}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()
