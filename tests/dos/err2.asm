; ERR2.COM: runs a program with its standard error going to a file, which
; the shell of DOSBox cannot do (it has no 2>), and exits with the
; program's exit status.
;
;     ERR2 ERRFILE PROGRAM [WORDS...]
;
; PROGRAM is the program file's whole name (MAP2TBL.COM); WORDS become its
; command tail. 8086 code, for the tests only.

bits 16
cpu 8086
org 0x100

start:
    mov sp, stack_top
    cld
    mov si, 0x81
    call skip_blanks
    mov [err_name], si
    call skip_word
    mov byte [si], 0
    inc si
    call skip_blanks
    call take_child

    ; Standard error into ERRFILE.
    mov ah, 0x3C
    xor cx, cx
    mov dx, [err_name]
    int 0x21
    jc fail
    mov bx, ax
    mov ah, 0x46
    mov cx, 2
    int 0x21
    jc fail
    mov ah, 0x3E
    int 0x21

    ; Keep only our own memory, so that the program can be loaded.
    mov ah, 0x4A
    mov bx, (program_end - start + 0x100 + 15) / 16
    push cs
    pop es
    int 0x21
    jc fail

    jmp run_child

err_name: dw 0

%include "run_child.inc"
