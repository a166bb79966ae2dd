# The check that MAP2TBL.COM holds only 8086 instructions
# (cmake/dos86_instruction_check.cmake), on small files made by nasm: each
# case plants an instruction after a NOP at 0x100 and gives the whole list
# of faults that the check must tell, empty where it must pass. A case whose
# END is set checks the code up to there only, as the check of a program
# stops where its data begin.
#
#   cmake -DNASM=nasm -DNDISASM=ndisasm -DCHECK=... -DWORK=DIR -P instruction_check_test.cmake
set(cases
  # name | code, instructions parted by " / " | END (empty: the file's end) | the faults told, parted so
  "8086 code, with every prefix an 8086 has|mov ax,1 / rep movsb / es mov al,[bx] / lock inc word [bx] / cs lodsb / ss mov al,[bp] / ds mov al,[si] / repne scasb / shl ax,1 / shl ax,cl / push word [bx] / pop es / mov es,ax / mov ax,ds / int 0x21 / retf||"
  "an operand-size prefix|mov eax,1||0x00000101: 66B801000000 mov eax,0x1"
  "an address-size prefix|mov al,[eax]||0x00000101: 678A00 mov al,[eax]"
  "FS as a prefix|mov al,[fs:bx]||0x00000101: 648A07 mov al,[fs:bx]"
  "GS as a prefix|mov al,[gs:bx]||0x00000101: 658A07 mov al,[gs:bx]"
  "FS loaded|mov fs,ax||0x00000101: 8EE0 mov fs,ax"
  "GS stored|mov ax,gs||0x00000101: 8CE8 mov ax,gs"
  "PUSH of a byte|push 3||0x00000101: 6A03 push byte +0x3"
  "PUSH of a word|push 0x1234||0x00000101: 683412 push word 0x1234"
  "PUSHA and POPA|pusha / popa||0x00000101: 60 pusha / 0x00000102: 61 popa"
  "ENTER and LEAVE|enter 4,0 / leave||0x00000101: C8040000 enter 0x4,0x0 / 0x00000105: C9 leave"
  "shifts by an immediate count|shl ax,3 / shr al,2||0x00000101: C1E003 shl ax,byte 0x3 / 0x00000104: C0E802 shr al,byte 0x2"
  "IMUL by an immediate|imul ax,bx,3||0x00000101: 6BC303 imul ax,bx,byte +0x3"
  "string input and output|insb / outsw||0x00000101: 6C insb / 0x00000102: 6F outsw"
  "BOUND|bound ax,[bx]||0x00000101: 6207 bound ax,[bx]"
  "ARPL, a 286's|arpl [bx],ax||0x00000101: 6307 arpl [bx],ax"
  "a 286's two-byte opcode|lgdt [bx]||0x00000101: 0F0117 lgdt [bx]"
  "a 386's two-byte opcode|movzx ax,bl||0x00000101: 0FB6C3 movzx ax,bl"
  "a 386's near conditional jump|jz near $+0x200||0x00000101: 0F84FC01 jz near 0x301"
  "a Pentium's|cpuid||0x00000101: 0FA2 cpuid"
  "the coprocessor|fld st0||0x00000101: D9C0 fld st0"
  "undocumented opcodes|db 0xD6 / db 0xF1||0x00000101: D6 salc / 0x00000102: F1 int1"
  "a fault after a REP prefix|rep movsd||0x00000101: F366A5 rep movsd"
  "a 386 instruction where the data begin|mov eax,1|0x101|"
  "a 386 instruction one byte before the data|mov eax,1|0x102|0x00000101: 66 o32"
  "the zero byte that pads the code|db 0|0x102|"
  "a zero byte that pads nothing|db 0 / nop|0x103|0x00000101: 00 db 0x00"
)
file(MAKE_DIRECTORY ${WORK})
set(failures 0)
set(i 0)
foreach(case IN LISTS cases)
  if(NOT case MATCHES "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)$")
    message(FATAL_ERROR "a case that is not four fields: ${case}")
  endif()
  set(name "${CMAKE_MATCH_1}")
  string(REPLACE " / " "\n" code "${CMAKE_MATCH_2}")
  set(end "${CMAKE_MATCH_3}")
  string(REPLACE " / " "\n" expected "${CMAKE_MATCH_4}")
  math(EXPR i "${i} + 1")
  set(source ${WORK}/case${i}.asm)
  set(com ${WORK}/CASE${i}.COM)
  file(WRITE ${source} "bits 16\ncpu 686\nnop\n${code}\n")
  execute_process(COMMAND ${NASM} -f bin -o ${com} ${source} RESULT_VARIABLE status ERROR_VARIABLE error)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${name}: nasm failed: ${error}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  if(end STREQUAL "")
    file(SIZE ${com} size)
    math(EXPR end "0x100 + ${size}" OUTPUT_FORMAT HEXADECIMAL)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DNDISASM=${NDISASM} -DCOM=${com} -DEND=${end} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # The faults, one to a line; then the error that stops the build.
  string(REGEX MATCHALL "0x[0-9A-F]+: [^\n]*: not an 8086 instruction" told "${err}")
  string(REPLACE ": not an 8086 instruction" "" told "${told}")
  string(REPLACE ";" "\n" told "${told}")
  string(REGEX MATCHALL "\n" lines "${expected}")
  list(LENGTH lines count)
  if(NOT expected STREQUAL "")
    math(EXPR count "${count} + 1")
  endif()
  set(verdict "")
  if(count EQUAL 0 AND NOT status EQUAL 0)
    set(verdict "it failed: ${err}")
  elseif(count GREATER 0 AND status EQUAL 0)
    set(verdict "it passed")
  elseif(NOT told STREQUAL expected)
    set(verdict "it told\n${told}\nwhere it should tell\n${expected}")
  elseif(count GREATER 0 AND NOT err MATCHES "CASE${i}.COM: ${count} instructions that an 8086 cannot run")
    set(verdict "it did not end with the count of ${count}: ${err}")
  endif()
  if(NOT verdict STREQUAL "")
    message(SEND_ERROR "${name}: ${verdict}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${i} cases failed")
endif()
message(STATUS "${i} cases passed")
