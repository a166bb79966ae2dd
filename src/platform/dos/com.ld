/* MAP2TBL.COM: one flat image loaded at offset 0x100 of its segment, the
   zero-initialised data after it and the stack at the top of the segment. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

STACK_SIZE = 8192;

SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    __image_end = .;
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.* COMMON) __bss_end = .; }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
}

ASSERT(SIZEOF(.init_array) == 0,
    "nothing runs static constructors in a .COM; objects at namespace scope must be constant-initialised")
ASSERT(__bss_end + STACK_SIZE <= 0x10000,
    "the program, its data and its stack do not fit in one 64 KiB segment: make the buffers smaller")
