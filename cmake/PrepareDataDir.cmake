# cmake -DDIR=<dir> -DEMPTY_FILES=<names> -DCOPY_FILES=<paths> -P PrepareDataDir.cmake
# Creates what is missing; never rewrites a file that is already there.
file(MAKE_DIRECTORY "${DIR}")
foreach(name IN LISTS EMPTY_FILES)
  if(NOT EXISTS "${DIR}/${name}")
    file(TOUCH "${DIR}/${name}")
  endif()
endforeach()
foreach(path IN LISTS COPY_FILES)
  get_filename_component(name "${path}" NAME)
  if(NOT EXISTS "${DIR}/${name}")
    file(COPY "${path}" DESTINATION "${DIR}")
  endif()
endforeach()
