; Start-up of MAP2TBL.COM, a tiny-model DOS program: code, data and stack
; in one 64 KiB segment, loaded at offset 0x100 after the program segment
; prefix. It checks for a 386 in code that an 8086 can run, clears the
; zero-initialised data, and calls start_main(argc, argv) in the 32-bit-operand
; code that the compiler makes; its result is the exit status.

bits 16
cpu 8086

extern start_main
extern dos_arguments
extern dos_argv
extern __bss_start
extern __bss_end

section .text.start progbits alloc exec

global _start
_start:
    cld
    ; An 8086 keeps bits 12 to 15 of FLAGS set, a 286 in real mode keeps
    ; them clear; a 386 lets them change.
    pushf
    pop ax
    mov cx, ax
    and ax, 0x0FFF
    push ax
    popf
    pushf
    pop ax
    and ax, 0xF000
    cmp ax, 0xF000
    je .not_386
    mov ax, cx
    or ax, 0xF000
    push ax
    popf
    pushf
    pop ax
    push cx
    popf
    test ax, 0xF000
    jz .not_386

    ; The whole segment must be ours: the word at offset 2 of the program
    ; segment prefix is the segment just past the memory DOS gave us.
    mov ax, [2]
    mov bx, cs
    sub ax, bx
    cmp ax, 0x1000
    jb .no_memory

    mov di, __bss_start
    mov cx, __bss_end
    sub cx, di
    xor al, al
    rep stosb

cpu 386
    mov esp, 0xFFFC
    call dword dos_arguments
    push dword dos_argv
    push eax
    call dword start_main
    add esp, 8
    mov ah, 0x4C
    int 0x21

cpu 8086
.not_386:
    mov dx, not_386_text
    mov cx, not_386_size
    jmp .fail
.no_memory:
    mov dx, no_memory_text
    mov cx, no_memory_size
.fail:
    mov ah, 0x40
    mov bx, 2
    int 0x21
    mov ax, 0x4C01
    int 0x21

section .rodata
not_386_text: db "map2tbl: needs a 386 or later", 13, 10
not_386_size equ $ - not_386_text
no_memory_text: db "map2tbl: not enough memory", 13, 10
no_memory_size equ $ - no_memory_text
