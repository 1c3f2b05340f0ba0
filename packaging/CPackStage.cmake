# Run by cpack once every component is staged, before the packages are made
# (CPACK_PRE_BUILD_SCRIPTS): what dh_strip, dh_compress and dh_fixperms do
# for a Debian package, on every staged tree.
#   - executables: stripped, their .comment and .note sections too (their
#     debug information is in atelier-dbgsym, see SeparateDebug.cmake);
#   - static libraries and object modules: their debug information, .comment
#     and .note removed, archives written without times, owners or modes;
#   - documents over 4 KB in usr/share/doc: compressed with gzip -9n (no name
#     nor time inside), the copyright file and what is compressed already
#     left as they are;
#   - the configuration files: every file under etc/ of the main package,
#     listed in its conffiles (CPACK_ATELIER_CONFFILES), as dh_installdeb
#     lists them;
#   - modes: directories 0755, files 0755 when someone may execute them,
#     0644 otherwise, whatever the umask of the build and of the checkout
#     (fairway's setgid is the maintainer scripts' to give, with
#     dpkg-statoverride).
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  message(FATAL_ERROR "CPackStage.cmake: no staging directory '${CPACK_TEMPORARY_INSTALL_DIRECTORY}'")
endif()

# run(<command>...): a tool whose failure stops the packaging.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "CPackStage.cmake: ${ARGN}: ${status}: ${errors}")
  endif()
endfunction()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(SORT staged)
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 8 HEX)
  if(path MATCHES "/usr/lib/debug/")
    # The separated debug information itself.
  elseif(magic MATCHES "^7f454c46")  # ELF
    # e_type, the 17th byte: 01 a relocatable object, 02 or 03 an executable.
    file(READ "${path}" type OFFSET 16 LIMIT 1 HEX)
    if(type STREQUAL "01")
      run("${CPACK_ATELIER_STRIP}" --strip-debug --remove-section=.comment --remove-section=.note
          "${path}")
    else()
      run("${CPACK_ATELIER_STRIP}" --remove-section=.comment --remove-section=.note "${path}")
    endif()
  elseif(magic STREQUAL "213c617263683e0a")  # !<arch>
    run("${CPACK_ATELIER_STRIP}" --strip-debug --remove-section=.comment --remove-section=.note
        --enable-deterministic-archives "${path}")
  elseif(path MATCHES "/usr/share/doc/[^/]+/[^/]+$" AND NOT path MATCHES "/copyright$|\\.gz$")
    file(SIZE "${path}" size)
    if(size GREATER 4096)
      run("${CPACK_ATELIER_GZIP}" -9 -n "${path}")
    endif()
  endif()
endforeach()

run(find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -type d -exec chmod 0755 {} +)
run(find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -type f -perm /0111 -exec chmod 0755 {} +)
run(find "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" -type f ! -perm /0111 -exec chmod 0644 {} +)

if(CPACK_ATELIER_CONFFILES)
  set(staged_main "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${CPACK_ATELIER_CONFFILES_GROUP}")
  file(GLOB_RECURSE conffiles LIST_DIRECTORIES false RELATIVE "${staged_main}" "${staged_main}/etc/*")
  if(conffiles STREQUAL "")
    message(FATAL_ERROR "CPackStage.cmake: no file under ${staged_main}/etc for the conffiles")
  endif()
  list(SORT conffiles)
  list(TRANSFORM conffiles PREPEND "/")
  list(JOIN conffiles "\n" listed)
  file(WRITE "${CPACK_ATELIER_CONFFILES}" "${listed}\n")
endif()
