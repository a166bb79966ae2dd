# Renders a manual page as plain text for DOS: no overstrikes, CR LF.
#
#   cmake -DMANDOC=mandoc -DPAGE=map2tbl.1 -DTEXT=MAP2TBL.TXT -P manual-text.cmake
execute_process(COMMAND ${MANDOC} -T ascii ${PAGE} OUTPUT_VARIABLE text RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "mandoc could not render ${PAGE}")
endif()
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
