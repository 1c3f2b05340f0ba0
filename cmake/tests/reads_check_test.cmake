# The check of READS (cmake/ReadsCheck.cmake) on sources of its own, one row
# a case: the source (and a header it includes), the macros its READS entry
# names, the macros a build defines, and what the check must say.
#
#   cmake -DWORK=<scratch directory> -P reads_check_test.cmake

cmake_minimum_required(VERSION 3.25)
set(check "${CMAKE_CURRENT_LIST_DIR}/../ReadsCheck.cmake")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(failures 0)
# case(<name> <source> <header> <listed> <defines> <expected>): <expected> is
# "agrees", or the words the error must hold.
function(case name source header listed defines expected)
  file(WRITE "${WORK}/${name}.cpp" "#include \"${name}.h\"\n${source}\n")
  file(WRITE "${WORK}/${name}.h" "${header}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${WORK}/${name}.cpp"
    "-DLISTED=${listed}" "-DDEFINES=${defines}" -P "${check}"
    RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " said "${said}")
  if(expected STREQUAL "agrees")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${name}: refused, expected to agree: ${said}")
    endif()
  elseif(status EQUAL 0)
    message(SEND_ERROR "${name}: agreed, expected \"${expected}\"")
  else()
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: said \"${said}\", expected \"${expected}\"")
    endif()
  endif()
endfunction()

case(listed_and_read "#ifdef FLAG\nint f;\n#endif" "" "FLAG" "FLAG=1" agrees)
case(none_read_none_listed "int f;" "" "" "FLAG=1,DIR=x" agrees)
case(ifdef_left_out "#ifdef FLAG\nint f;\n#endif" "" "" "FLAG=1"
  "ifdef_left_out.cpp reads FLAG, which its entry leaves out")
case(ifndef_left_out "#ifndef FLAG\nint f;\n#endif" "" "" "FLAG"
  "ifndef_left_out.cpp reads FLAG, which its entry leaves out")
case(defined_left_out "#if 1 && defined(FLAG)\nint f;\n#endif" "" "" "FLAG"
  "defined_left_out.cpp reads FLAG, which its entry leaves out")
case(elif_left_out "#if X\n#elif FLAG > 2\nint f;\n#endif" "" "" "FLAG=3"
  "elif_left_out.cpp reads FLAG, which its entry leaves out")
case(one_of_two_left_out "#ifdef FLAG\n#endif\n#ifdef WAIT\n#endif" "" "FLAG" "FLAG,WAIT=300"
  "one_of_two_left_out.cpp reads WAIT, which its entry leaves out")
case(value_left_out "const char* d = DIR \"/x\";" "" "" "DIR=x"
  "value_left_out.cpp reads DIR, which its entry leaves out")
case(header_left_out "int f;" "#ifdef FLAG\n#endif" "" "FLAG"
  "header_left_out.cpp reads FLAG, which its entry leaves out")
case(comments_read_nothing "// FLAG\n/* FLAG\n DIR */ int f; // DIR" "/** FLAG */" "" "FLAG,DIR=x"
  agrees)
case(longer_names_are_other_names "#ifdef FLAG_TOO\n#endif\nint MY_FLAG;" "" "" "FLAG" agrees)
case(undefined_macros_need_no_entry "#ifdef __linux__\n#endif" "" "" "FLAG" agrees)
case(listed_not_read "int f;" "" "FLAG" "FLAG"
  "listed_not_read.cpp does not read FLAG, which its entry names")
case(listed_misspelt "#ifdef FLAG\n#endif" "" "FALG" "FLAG"
  "listed_misspelt.cpp reads FLAG, which its entry leaves out")
