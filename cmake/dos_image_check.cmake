# Checks that a .COM is exactly as long as the image that its link laid
# out, from its MZ header at 0xE0 to __image_end: a section that the linker script does
# not place would make it longer, or leave it out.
#
#   cmake -DELF=... -DCOM=... -DNM=llvm-nm -P dos_image_check.cmake
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT symbols MATCHES "([0-9a-fA-F]+) [A-Za-z] __image_end")
  message(FATAL_ERROR "${ELF}: no __image_end")
endif()
math(EXPR expected "0x${CMAKE_MATCH_1} - 0xE0")
file(SIZE ${COM} size)
if(NOT size EQUAL expected)
  get_filename_component(name ${COM} NAME)
  message(FATAL_ERROR "${name} has ${size} bytes, but its image has ${expected}: a section is out of place")
endif()
