/* A DOS program of the small model, in an MZ file that DOS loads like a
   .COM: the header sets CS to the program segment prefix and IP to 0x100,
   so the code runs at offset 0x100 after the prefix, as in a .COM. After
   the code come the stored data, which are read through a function of
   their own (stored_data.cpp) and do not count against the 64 KiB of the
   data, then the data in a segment of their own. The stored data's
   offsets start at 0x10 and the data's at 0x10, so that no object's
   address is null; the stored data may take more than 64 KiB. The
   zero-initialised data follow the data, and the stack has the rest of the
   data segment, at least STACK_SIZE bytes. The code reads and writes
   through DS, ES and SS, which all hold the data segment.

   An MZ file rather than a flat .COM because DOS loads at most 0xFF00
   bytes of a .COM, and the code, the stored data and the data together
   may be larger: what was cut off would be missing without a word. DOS
   tells the two kinds apart by the header, not by the name's extension. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)

STACK_SIZE = 8192;
DATA_START = 0x10;
STORED_START = 0x10;
HEADER_SIZE = 0x20;

SECTIONS
{
    /* The header: its words in the order that DOS reads them. */
    .header (0x100 - HEADER_SIZE) : AT(0x100 - HEADER_SIZE) {
        SHORT(0x5A4D)                          /* "MZ" */
        SHORT(__file_size % 512)               /* bytes in the last page */
        SHORT((__file_size + 511) / 512)       /* pages of 512 bytes */
        SHORT(0)                               /* no relocations */
        SHORT(HEADER_SIZE / 16)                /* the header's paragraphs */
        SHORT(__more_paragraphs)               /* the least memory past the image */
        SHORT(0xFFFF)                          /* the most: all there is */
        SHORT(__data_paragraphs - 0x10)        /* SS, from the image's segment */
        SHORT(0xFFFC)                          /* SP */
        SHORT(0)                               /* no checksum */
        SHORT(0x100)                           /* IP */
        SHORT(0xFFF0)                          /* CS: the prefix's segment */
        SHORT(0x1C)                            /* where relocations would be */
        SHORT(0)                               /* no overlay */
        LONG(0)
    }
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    __stored_load = ALIGN(0x10);
    /* The segment of the stored data, in paragraphs from the code's. */
    __stored_paragraphs = (__stored_load - STORED_START) / 16;
    .stored STORED_START : AT(__stored_load) { *(.stored .stored.*) }
    __data_load = ALIGN(__stored_load + SIZEOF(.stored), 0x10);
    /* The segment of the data, counted in paragraphs from the code's. */
    __data_paragraphs = (__data_load - DATA_START) / 16;
    .data DATA_START : AT(__data_load) { *(.rodata .rodata.*) *(.data .data.*) }
    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    __image_end = LOADADDR(.data) + SIZEOF(.data);
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.* COMMON) __bss_end = .; }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.debug*) }
    __file_size = __image_end - (0x100 - HEADER_SIZE);
    /* The data segment's whole 64 KiB, past what the file gives. */
    __more_paragraphs = (__data_paragraphs * 16 + 0x10000 - __image_end + 15) / 16;
}

ASSERT(SIZEOF(.header) == HEADER_SIZE, "the MZ header is not 32 bytes")
ASSERT(SIZEOF(.init_array) == 0,
    "nothing runs static constructors in a .COM; objects at namespace scope must be constant-initialised")
ASSERT(__stored_load <= 0x10000, "the code does not fit in its 64 KiB segment")
ASSERT(__data_paragraphs + 0x1000 <= 0xA000, "the program does not fit in 640 KiB")
ASSERT(__bss_end + STACK_SIZE <= 0x10000,
    "the data and the stack do not fit in their 64 KiB segment: make the buffers smaller")
