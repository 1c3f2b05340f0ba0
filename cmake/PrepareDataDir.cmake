# cmake -DDIR=<dir> -DEMPTY_FILES=<names> -DCOPY_FILES=<paths>
#       [-DGROUP=<group> -DLOCK_FILES=<names> -DSETGID_PROGRAM=<path>] -P PrepareDataDir.cmake
# With a GROUP, the states directory of the administrator's tool is made in
# DIR too (SharedData.cmake).
# Creates what is missing; never rewrites a file that is already there.
#
# With a GROUP the directory is shared by the players of SETGID_PROGRAM, which
# alone may write there: as root, the program becomes setgid GROUP, and what
# this creates (the lock files too) gets the owners and modes of shared data
# (SharedData.cmake), so that no player can hold a lock from outside the
# program.  Not as root, the owners and the setgid bit are left to whoever
# installs as root (a package's maintainer scripts): said so.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/SharedData.cmake)
set(as_root FALSE)
if(GROUP)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  if(uid STREQUAL "0")
    set(as_root TRUE)
  else()
    message(WARNING "Not installing as root: ${SETGID_PROGRAM} is not setgid ${GROUP}, and "
                    "${DIR} and its files keep the installer as owner")
  endif()
endif()

# give(<path> <octal mode>): the owners and mode of a shared file just created.
function(give path mode)
  if(as_root)
    execute_process(COMMAND chown "${WORKSPACE_SHARED_OWNER}:${GROUP}" "${path}"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
  workspace_mode_permissions(permissions ${mode})
  file(CHMOD "${path}" PERMISSIONS ${permissions})
endfunction()

if(NOT IS_DIRECTORY "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
  if(GROUP)
    give("${DIR}" ${WORKSPACE_SHARED_DIR_MODE})
  endif()
endif()
# A link is "there" too: it is never written through.
foreach(name IN LISTS EMPTY_FILES)
  if(NOT EXISTS "${DIR}/${name}" AND NOT IS_SYMLINK "${DIR}/${name}")
    file(TOUCH "${DIR}/${name}")
    if(GROUP)
      give("${DIR}/${name}" ${WORKSPACE_SHARED_DATA_MODE})
    endif()
  endif()
endforeach()
foreach(name IN LISTS LOCK_FILES)
  if(NOT EXISTS "${DIR}/${name}" AND NOT IS_SYMLINK "${DIR}/${name}")
    file(TOUCH "${DIR}/${name}")
    give("${DIR}/${name}" ${WORKSPACE_SHARED_LOCK_MODE})
  endif()
endforeach()
if(GROUP)
  set(states "${DIR}/${WORKSPACE_SHARED_STATES_DIR}")
  if(NOT EXISTS "${states}" AND NOT IS_SYMLINK "${states}")
    file(MAKE_DIRECTORY "${states}")
    give("${states}" ${WORKSPACE_SHARED_STATES_MODE})
  endif()
endif()
foreach(path IN LISTS COPY_FILES)
  get_filename_component(name "${path}" NAME)
  if(NOT EXISTS "${DIR}/${name}" AND NOT IS_SYMLINK "${DIR}/${name}")
    file(COPY "${path}" DESTINATION "${DIR}"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()

if(as_root AND SETGID_PROGRAM)
  give("${SETGID_PROGRAM}" ${WORKSPACE_SHARED_PROGRAM_MODE})
  message(STATUS "Setgid ${GROUP}: ${SETGID_PROGRAM}")
endif()
