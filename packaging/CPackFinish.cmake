# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS).
#
# A .deb is an ar archive of three members (debian-binary, control.tar.*,
# data.tar.*), whose headers hold each member's mode as cpack found it on
# disk, that is as the packager's umask left it.  Each member is given mode
# 0644, as dpkg-deb writes them, so that the umask does not reach the package.
# (Times, owners and the members' own contents are fixed already.)
#
# ar: "!<arch>\n", then for each member a header of 60 bytes (name 16, time
# 12, uid 6, gid 6, mode 8 in octal, size 10 in decimal, "`\n") and its
# bytes, padded to an even offset.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" end)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "CPackFinish.cmake: ${package} is no ar archive")
  endif()
  set(offset 8)
  while(offset LESS end)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    string(SUBSTRING "${header}" 48 10 size)
    string(SUBSTRING "${header}" 58 2 fmag)
    string(STRIP "${size}" size)
    if(NOT fmag STREQUAL "`\n" OR NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "CPackFinish.cmake: ${package}: no member header at ${offset}")
    endif()
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_offset "${offset} + 40")
      execute_process(COMMAND printf "%-8s" 100644
                      COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "CPackFinish.cmake: ${package}: the mode at ${mode_offset}: ${status}")
      endif()
    endif()
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
