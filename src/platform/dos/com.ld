/* A .COM of the small model: the code at offset 0x100 of the segment that
   DOS loads it in, after the program segment prefix, and the data in a
   segment of its own, which starts at the first paragraph after the code.
   The data's offsets start at 0x10, so that no object's address is null;
   the zero-initialised data follows them, and the stack has the rest of
   the data segment, at least STACK_SIZE bytes. The code reads and writes
   through DS, ES and SS, which all hold the data segment. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

STACK_SIZE = 8192;
DATA_START = 0x10;

SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    __data_load = ALIGN(0x10);
    /* The segment of the data, counted in paragraphs from the code's. */
    __data_paragraphs = (__data_load - DATA_START) / 16;
    .data DATA_START : AT(__data_load) { *(.rodata .rodata.*) *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    __image_end = LOADADDR(.data) + SIZEOF(.data);
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.* COMMON) __bss_end = .; }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
}

ASSERT(SIZEOF(.init_array) == 0,
    "nothing runs static constructors in a .COM; objects at namespace scope must be constant-initialised")
ASSERT(__data_load <= 0x10000, "the code does not fit in its 64 KiB segment")
ASSERT(__bss_end + STACK_SIZE <= 0x10000,
    "the data and the stack do not fit in their 64 KiB segment: make the buffers smaller")
