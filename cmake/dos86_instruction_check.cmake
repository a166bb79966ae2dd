# Fails when the code of a .COM holds an instruction that an 8086 or 8088
# cannot run: an opcode of the 186, 286, 386 or later (two-byte opcodes,
# PUSH of an immediate, PUSHA, ENTER, shifts by an immediate count and the
# rest of 0x60 to 0x6F, 0xC0, 0xC1, 0xC8, 0xC9), an operand-size or
# address-size prefix (0x66, 0x67), FS or GS (0x64, 0x65, or MOV), the
# coprocessor's escapes, and any bytes that disassemble as no instruction.
# The code is disassembled whole, from offset 0x100 to END, where the data
# begin.
#
#   cmake -DNDISASM=ndisasm -DCOM=FILE.COM -DEND=0x1234 -P dos86_instruction_check.cmake
#   cmake -DNDISASM=ndisasm -DCOM=FILE.COM -DMAP=FILE.map -P dos86_instruction_check.cmake
#
# With MAP, the end is the __etext of the link's map (ld86 -M).
if(MAP)
  file(STRINGS ${MAP} etext REGEX " __etext ")
  if(NOT etext MATCHES " __etext +0 +([0-9a-fA-F]+) ")
    message(FATAL_ERROR "${MAP}: no __etext")
  endif()
  set(END 0x${CMAKE_MATCH_1})
endif()
get_filename_component(name ${COM} NAME)
file(SIZE ${COM} size)
math(EXPR code "${END} - 0x100")
math(EXPR rest "${size} - ${code}")
if(code LESS_EQUAL 0 OR rest LESS 0)
  message(FATAL_ERROR "${name}: its code cannot end at ${END}: the file has ${size} bytes")
endif()
# ndisasm's -k takes the start of the bytes it skips as an address.
set(skip)
if(rest GREATER 0)
  set(skip -k ${END},${rest})
endif()
execute_process(COMMAND ${NDISASM} -b 16 -o 0x100 ${skip} ${COM} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: ${NDISASM} failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(faults 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([0-9A-F]+) +([0-9A-F]+) +(.*)$")
    continue()
  endif()
  set(address ${CMAKE_MATCH_1})
  set(bytes ${CMAKE_MATCH_2})
  set(text ${CMAKE_MATCH_3})
  # The link pads the code to an even size with a zero byte.
  math(EXPR last "${END} - 1")
  math(EXPR at "0x${address}")
  if(at EQUAL last AND text STREQUAL "db 0x00")
    continue()
  endif()
  # The prefixes of every x86: segments, LOCK, REP.
  string(REGEX REPLACE "^((26|2E|36|3E|F0|F2|F3))+" "" opcode "${bytes}")
  # FS and GS are also named by the register field of MOV to or from a
  # segment register.
  if(text MATCHES "^db " OR opcode MATCHES "^(0F|6[0-9A-F]|C[0189]|D6|D[89A-F]|F1)"
     OR text MATCHES "(^|[^a-z])(fs|gs)([^a-z]|$)")
    message("0x${address}: ${bytes} ${text}: not an 8086 instruction")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
if(faults GREATER 0)
  # A build must not find the file in place next time and take it as made.
  if(remove_on_failure)
    file(REMOVE ${COM})
  endif()
  message(FATAL_ERROR "${name}: ${faults} instructions that an 8086 cannot run")
endif()
