# Run by cpack once the packages are made (CPACK_POST_BUILD_SCRIPTS).
#
# A .deb is an ar archive of three members (debian-binary, control.tar.*,
# data.tar.*), whose headers hold each member's mode as cpack found it on
# disk, that is as the packager's umask left it.  Each member is given mode
# 0644, as dpkg-deb writes them, so that the umask does not reach the package.
# (Times, owners and the members' own contents are fixed already.)
#
# The debug package (CPACK_ATELIER_DEBUG_PACKAGE) gets the fields of the
# debug packages Debian builds itself, which cpack writes only for the
# packages it splits itself: "Auto-Built-Package: debug-symbols" and
# "Build-Ids:", the build id of each debug file it holds.
#
# ar: "!<arch>\n", then for each member a header of 60 bytes (name 16, time
# 12, uid 6, gid 6, mode 8 in octal, size 10 in decimal, "`\n") and its
# bytes, padded to an even offset.

# The tools run in the C locale: their output is read.
set(ENV{LC_ALL} C)

# run(<command>... [OUTPUT_FILE <file>]): a tool whose failure stops the packaging.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "CPackFinish.cmake: ${ARGN}: ${status}: ${errors}")
  endif()
endfunction()

# ar_members(<package>): for each member, in order, its name in
# <package>_names, the offset of its header in <package>_offsets and its size
# in <package>_sizes (set in the caller's scope as names, offsets, sizes).
function(ar_members package)
  file(SIZE "${package}" end)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "CPackFinish.cmake: ${package} is no ar archive")
  endif()
  set(names "")
  set(offsets "")
  set(sizes "")
  set(offset 8)
  while(offset LESS end)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 0 16 name)
    string(SUBSTRING "${header}" 48 10 size)
    string(SUBSTRING "${header}" 58 2 fmag)
    string(STRIP "${size}" size)
    string(STRIP "${name}" name)
    if(NOT fmag STREQUAL "`\n" OR NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "CPackFinish.cmake: ${package}: no member header at ${offset}")
    endif()
    list(APPEND names "${name}")
    list(APPEND offsets ${offset})
    list(APPEND sizes ${size})
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
  set(names "${names}" PARENT_SCOPE)
  set(offsets "${offsets}" PARENT_SCOPE)
  set(sizes "${sizes}" PARENT_SCOPE)
endfunction()

# add_debug_fields(<package>): its control member written again, with the
# two fields of a debug package; every other byte of the package the same.
function(add_debug_fields package)
  ar_members("${package}")
  list(FIND names control.tar.gz control)
  if(control LESS 0)
    message(FATAL_ERROR "CPackFinish.cmake: ${package} has no control.tar.gz: ${names}")
  endif()
  list(GET offsets ${control} header_offset)
  list(GET sizes ${control} size)
  math(EXPR data_offset "${header_offset} + 60")
  math(EXPR next "${control} + 1")
  list(GET offsets ${next} next_offset)

  set(work "${package}.control.d")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/tree")
  run(dd "if=${package}" "of=${work}/cpack-control.tar.gz" bs=65536 iflag=skip_bytes,count_bytes
      skip=${data_offset} count=${size} status=none)
  execute_process(COMMAND tar -tzf "${work}/cpack-control.tar.gz" OUTPUT_VARIABLE listed
    COMMAND_ERROR_IS_FATAL ANY)
  if(NOT listed STREQUAL "./md5sums\n./control\n")
    message(FATAL_ERROR "CPackFinish.cmake: ${package}: the control member holds ${listed}")
  endif()
  run(tar -xzf "${work}/cpack-control.tar.gz" -C "${work}/tree")

  # The build ids, from the debug files' names: .build-id/<2 digits>/<rest>.debug.
  execute_process(COMMAND dpkg-deb --fsys-tarfile "${package}" COMMAND tar -t
    OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "/usr/lib/debug/\\.build-id/[0-9a-f][0-9a-f]/[0-9a-f]+\\.debug" debug_files
         "${files}")
  set(ids "")
  foreach(debug_file IN LISTS debug_files)
    string(REGEX REPLACE ".*/([0-9a-f][0-9a-f])/([0-9a-f]+)\\.debug$" "\\1\\2" id "${debug_file}")
    list(APPEND ids ${id})
  endforeach()
  if(ids STREQUAL "")
    message(FATAL_ERROR "CPackFinish.cmake: ${package} holds no debug file")
  endif()
  list(SORT ids)
  list(JOIN ids " " ids)
  file(READ "${work}/tree/control" fields)
  string(REGEX REPLACE "\n+$" "" fields "${fields}")
  file(WRITE "${work}/tree/control"
       "${fields}\nAuto-Built-Package: debug-symbols\nBuild-Ids: ${ids}\n")

  # As cpack writes it: GNU format, root's, mode 0644, SOURCE_DATE_EPOCH,
  # gzip without name nor time.
  run(tar -c --format=gnu --owner=root:0 --group=root:0 "--mtime=@$ENV{SOURCE_DATE_EPOCH}"
      --mode=0644 -f "${work}/control.tar" -C "${work}/tree" ./md5sums ./control)
  run(gzip -9 -n "${work}/control.tar")
  file(SIZE "${work}/control.tar.gz" new_size)
  file(READ "${package}" header OFFSET ${header_offset} LIMIT 60)
  string(SUBSTRING "${header}" 0 48 before)
  string(SUBSTRING "${header}" 58 2 fmag)
  set(padded "${new_size}          ")
  string(SUBSTRING "${padded}" 0 10 padded)
  file(WRITE "${work}/header" "${before}${padded}${fmag}")
  math(EXPR odd "${new_size} % 2")
  if(odd)
    file(WRITE "${work}/padding" "\n")
  else()
    file(WRITE "${work}/padding" "")
  endif()
  math(EXPR after "${next_offset} + 1")
  run(head -c ${header_offset} "${package}" OUTPUT_FILE "${work}/before")
  run(tail -c +${after} "${package}" OUTPUT_FILE "${work}/after")
  run(cat "${work}/before" "${work}/header" "${work}/control.tar.gz" "${work}/padding"
      "${work}/after" OUTPUT_FILE "${package}.new")
  file(RENAME "${package}.new" "${package}")
  file(REMOVE_RECURSE "${work}")
endfunction()

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  get_filename_component(file_name "${package}" NAME)
  if(file_name MATCHES "^${CPACK_ATELIER_DEBUG_PACKAGE}_")
    add_debug_fields("${package}")
  endif()
  ar_members("${package}")
  foreach(offset IN LISTS offsets)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 40 8 mode)
    if(NOT mode STREQUAL "100644  ")
      math(EXPR mode_offset "${offset} + 40")
      execute_process(COMMAND printf "%-8s" 100644
                      COMMAND dd "of=${package}" bs=1 seek=${mode_offset} conv=notrunc status=none
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "CPackFinish.cmake: ${package}: the mode at ${mode_offset}: ${status}")
      endif()
    endif()
  endforeach()
endforeach()
