# cmake -DBINARY=<executable> -DDEBUG_DIR=<dir> -DREADELF=<readelf> -DOBJCOPY=<objcopy>
#       -P SeparateDebug.cmake
# The debug information of <executable> alone, where a debugger looks for
# it by the executable's build id: <dir>/.build-id/<2 hex digits>/<rest>.debug
# (mode 0644).  The installed executable, stripped, keeps the same build id.

# The tools run in the C locale: their output is read for English words,
# which a user's language would translate ("ID de construction").
set(ENV{LC_ALL} C)
execute_process(COMMAND "${READELF}" -n "${BINARY}" OUTPUT_VARIABLE notes
  COMMAND_ERROR_IS_FATAL ANY)
if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
  message(FATAL_ERROR "${BINARY} has no build id (linked without --build-id)")
endif()
set(debug_file "${DEBUG_DIR}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug")
get_filename_component(directory "${debug_file}" DIRECTORY)
file(MAKE_DIRECTORY "${directory}")
# Written beside and renamed, so that a failed run leaves no partial file.
execute_process(COMMAND "${OBJCOPY}" --only-keep-debug --compress-debug-sections
                        --remove-section=.comment "${BINARY}" "${debug_file}.new"
  COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${debug_file}.new" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME "${debug_file}.new" "${debug_file}")
