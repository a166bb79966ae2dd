# Cross-compiles map2tbl for DOS with clang, ld.lld and nasm (Debian:
# clang lld llvm nasm g++-multilib):
#
#   cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos.cmake
#   cmake --build build-dos
#
# gives build-dos/MAPCHECK.COM and build-dos/TBL2MAP.COM, tiny-model .COMs for a 386 or later under
# DOS 3 or later. The compiler makes 32-bit-operand code for real mode
# (-m16); the C++ headers come from g++-multilib's 32-bit set, and nothing
# of a C library is linked. build-dos/MAP2TBL.COM, which runs on every PC
# from the 8088 up under DOS 2 or later, is compiled from src/dos86 by bcc
# as 8086 code and linked by ld86 (Debian: bcc bin86 elks-libc), and its
# code is checked with nasm's ndisasm; MAP2T386.COM, the converter built
# as a 386 program like its siblings, is there for the benchmark.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(MAP2TBL_DOS ON)

find_program(CMAKE_CXX_COMPILER NAMES clang++ REQUIRED)
find_program(CMAKE_LINKER NAMES ld.lld REQUIRED)
find_program(CMAKE_AR NAMES llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib REQUIRED)
find_program(MAP2TBL_OBJCOPY NAMES llvm-objcopy REQUIRED)
find_program(CMAKE_ASM_NASM_COMPILER NAMES nasm REQUIRED)
set(CMAKE_ASM_NASM_OBJECT_FORMAT elf32)

find_program(MAP2TBL_NM NAMES llvm-nm REQUIRED)
find_program(MAP2TBL_BCC NAMES bcc REQUIRED)
find_program(MAP2TBL_LD86 NAMES ld86 REQUIRED)
find_program(MAP2TBL_NDISASM NAMES ndisasm REQUIRED)
# The target's flags, which CMakeLists.txt adds to every compilation: a
# frame of more than 1 KiB is a warning, as the stack is 8 KiB. The first
# three arguments go in registers (-mregparm=3), which makes MAPCHECK.COM's
# code a tenth smaller, so that it fits its 64 KiB segment with room to
# spare; start.asm calls start_main in the same way. The programs are
# optimised whole when they are linked (-flto), which makes MAPCHECK.COM's
# code another 3 KiB smaller; a function that this would join into its
# caller past the 1 KiB of a frame keeps its own (platform/own_frame.hpp).
# The stack is kept aligned to 4 bytes (-mstack-alignment=4), all that a
# 386 without SSE asks, which spares every function the padding of 16 and
# MAPCHECK.COM 1 KiB.
set(MAP2TBL_DOS_FLAGS -m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-asynchronous-unwind-tables -fno-unwind-tables -fno-stack-protector -fno-pic -ffunction-sections
  -fdata-sections -mregparm=3 -mstack-alignment=4 -Wframe-larger-than=1024 -flto)

# The link, which optimises the programs whole, inlines only what makes
# the code no larger, merges functions that compile alike, and puts
# sequences of instructions that many functions repeat in functions of
# their own: MAPCHECK.COM's code is 1 KiB smaller so.
set(MAP2TBL_DOS_LTO_FLAGS "-mllvm -inline-threshold=0 -mllvm -enable-merge-functions -mllvm -enable-machine-outliner -mllvm -machine-outliner-reruns=3")
set(CMAKE_CXX_LINK_EXECUTABLE "<CMAKE_LINKER> -m elf_i386 --gc-sections ${MAP2TBL_DOS_LTO_FLAGS} <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Small buffers: the program, its data and its stack share 64 KiB.
set(MAP2TBL_BLOCK_SIZE 4096 CACHE STRING "Bytes of the mapping file read at a time")
set(MAP2TBL_OUTPUT_SIZE 2048 CACHE STRING "Bytes of the code table written at a time")
set(MAPCHECK_BLOCK_SIZE 2048 CACHE STRING "Bytes of the mapping file that mapcheck reads at a time")
# 6 KiB hold the comments of every known code page's mapping file, as tbl2map
# writes them, and half as much again.
set(MAPCHECK_COMMENT_ROOM 6144 CACHE STRING "Bytes of the comments that mapcheck --fill keeps")
# tbl2map holds 8,192 entries, 16 KiB, where any table that can be listed
# has at most 32,640.
set(TBL2MAP_HELD_ENTRIES 8192 CACHE STRING "Entries of a table that TBL2MAP.COM holds")
