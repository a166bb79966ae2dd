# Links the 8086 MAP2TBL.COM from its one object with ld86, as a .COM whose
# code starts at offset 0x100 (-d -T100) and links no library: the program
# has no calls to the compiler's helpers, and a link that needed one would
# fail here. Writes the link's map, then checks every instruction of the
# code (dos86_instruction_check.cmake).
#
#   cmake -DLD86=ld86 -DNDISASM=ndisasm -DOBJECT=... -DCOM=... -DMAP=... -P dos86_link.cmake
file(REMOVE ${COM})
execute_process(COMMAND ${LD86} -0 -d -T100 -M -o ${COM} ${OBJECT} OUTPUT_FILE ${MAP} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ld86 could not link ${COM}")
endif()
set(remove_on_failure ON)
include(${CMAKE_CURRENT_LIST_DIR}/dos86_instruction_check.cmake)
