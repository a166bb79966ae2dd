; Start-up of a small-model .COM (com.ld): the code in the segment that DOS
; loads it in, at offset 0x100 after the program segment prefix, the data
; and the stack in a 64 KiB segment of their own after the code. It checks
; for a 386 in code that an 8086 can run, clears the zero-initialised data,
; copies the command tail out of the prefix, points DS, ES and SS at the
; data, and calls start_main(argc, argv) in the 32-bit-operand code that the
; compiler makes; its result is the exit status.
;
; MAP2TBL_PROGRAM, the program's name, is defined when it is assembled.

bits 16
cpu 8086

extern start_main
extern dos_arguments
extern dos_argv
extern dos_command_tail
extern __bss_start
extern __bss_end
extern __data_paragraphs
extern dos_break

%defstr program_text MAP2TBL_PROGRAM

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

    ; The code and the whole data segment must be ours: the word at offset
    ; 2 of the program segment prefix is the segment just past the memory
    ; DOS gave us.
    mov ax, [2]
    mov bx, cs
    sub ax, bx
    cmp ax, __data_paragraphs + 0x1000
    jb .no_memory

    mov ax, cs
    add ax, __data_paragraphs
    mov es, ax
    mov di, __bss_start
    mov cx, __bss_end
    sub cx, di
    xor al, al
    rep stosb
    mov si, 0x80
    mov di, dos_command_tail
    mov cx, 128
    rep movsb

    ; Moving SS holds off interrupts until after the next instruction.
cpu 386
    mov ax, es
    mov ss, ax
    mov esp, 0xFFFC
    mov ds, ax
    ; start_main(argc, argv) takes its arguments in EAX and EDX, as the
    ; compiler passes them (-mregparm=3); dos_arguments leaves argc in EAX.
    call dword dos_arguments
    mov edx, dos_argv
    call dword start_main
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

; Told while DS still holds the code's segment.
not_386_text: db program_text, ": needs a 386 or later", 13, 10
not_386_size equ $ - not_386_text
no_memory_text: db program_text, ": not enough memory", 13, 10
no_memory_size equ $ - no_memory_text

; dos_catch_break(): from now on Ctrl-C and Ctrl-Break call dos_break
; before DOS ends the program. DOS takes the handler's address in DS:DX,
; and puts back the program's own vector when it ends.
cpu 386
global dos_catch_break
dos_catch_break:
    push ds
    push cs
    pop ds
    mov dx, break_handler
    mov ax, 0x2523
    int 0x21
    pop ds
    o32 ret

; DOS calls int 23h with the program's registers as they were at the DOS
; call, so DS, ES and SS hold its data; any DOS call may be made here. A
; far return with the carry set has DOS end the program, as it would have.
break_handler:
    pushad
    cld
    call dword dos_break
    popad
    stc
    retf
