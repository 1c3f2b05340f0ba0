# cmake -DDIR=<dir> -DEMPTY_FILES=<names> -DCOPY_FILES=<paths>
#       [-DGROUP=<group> -DLOCK_FILES=<names> -DSETGID_PROGRAM=<path>] -P PrepareDataDir.cmake
# Creates what is missing; never rewrites a file that is already there.
#
# With a GROUP the directory is shared by the players of SETGID_PROGRAM, which
# alone may write there: as root, the program becomes setgid GROUP, and what
# this creates is root's, of GROUP, the directory 2775, the files 0664 and the
# lock files (created too) 0660, so that no player can hold a lock from
# outside the program.  Not as root, the owners and the setgid bit are left
# to whoever installs as root (a package's maintainer scripts): said so.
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

# give(<path> <permissions>...): the owners and mode of a shared file just created.
function(give path)
  if(as_root)
    execute_process(COMMAND chown "root:${GROUP}" "${path}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(CHMOD "${path}" PERMISSIONS ${ARGN})
endfunction()

if(NOT IS_DIRECTORY "${DIR}")
  file(MAKE_DIRECTORY "${DIR}")
  if(GROUP)
    give("${DIR}" OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_WRITE GROUP_EXECUTE
                  WORLD_READ WORLD_EXECUTE SETGID)
  endif()
endif()
# A link is "there" too: it is never written through.
foreach(name IN LISTS EMPTY_FILES)
  if(NOT EXISTS "${DIR}/${name}" AND NOT IS_SYMLINK "${DIR}/${name}")
    file(TOUCH "${DIR}/${name}")
    if(GROUP)
      give("${DIR}/${name}" OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE WORLD_READ)
    endif()
  endif()
endforeach()
foreach(name IN LISTS LOCK_FILES)
  if(NOT EXISTS "${DIR}/${name}" AND NOT IS_SYMLINK "${DIR}/${name}")
    file(TOUCH "${DIR}/${name}")
    give("${DIR}/${name}" OWNER_READ OWNER_WRITE GROUP_READ GROUP_WRITE)
  endif()
endforeach()
foreach(path IN LISTS COPY_FILES)
  get_filename_component(name "${path}" NAME)
  if(NOT EXISTS "${DIR}/${name}" AND NOT IS_SYMLINK "${DIR}/${name}")
    file(COPY "${path}" DESTINATION "${DIR}")
  endif()
endforeach()

if(as_root AND SETGID_PROGRAM)
  execute_process(COMMAND chgrp "${GROUP}" "${SETGID_PROGRAM}" COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD "${SETGID_PROGRAM}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE SETGID)
  message(STATUS "Setgid ${GROUP}: ${SETGID_PROGRAM}")
endif()
