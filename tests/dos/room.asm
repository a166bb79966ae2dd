; ROOM.COM: runs a program in a given number of paragraphs of memory, the
; program segment prefix counted, and exits with the program's exit
; status: for the test of the memory that MAP2TBL.COM needs.
;
;     ROOM PARAGRAPHS PROGRAM [WORDS...]
;
; PARAGRAPHS is four hexadecimal digits; PROGRAM is the program file's
; whole name (MAP2TBL.COM); WORDS become its command tail. DOS loads a
; .COM into the largest free block and its environment into the first that
; fits: ROOM leaves a small block free for the one below a block of
; PARAGRAPHS for the other, and fills the rest. 8086 code, for the tests
; only.

bits 16
cpu 8086
org 0x100

start:
    mov sp, stack_top
    cld
    mov si, 0x81
    call skip_blanks
    mov cx, 4
.digit:
    mov al, [si]
    sub al, '0'
    cmp al, 9
    jbe .add
    and al, 0xDF
    sub al, 'A' - '0' - 10
.add:
    mov bx, [room]
    shl bx, 1
    shl bx, 1
    shl bx, 1
    shl bx, 1
    xor ah, ah
    add bx, ax
    mov [room], bx
    inc si
    loop .digit
    call skip_blanks
    call take_child

    ; Keep only our own memory.
    mov ah, 0x4A
    mov bx, (program_end - start + 0x100 + 15) / 16
    push cs
    pop es
    int 0x21
    jc fail
    ; The block for the environment, kept until the rest is filled.
    mov ah, 0x48
    mov bx, 0x80
    int 0x21
    jc fail
    mov [hole], ax
    ; The largest free block, less PARAGRAPHS and the header of the block
    ; that they become, is filled.
    mov ah, 0x48
    mov bx, 0xFFFF
    int 0x21
    sub bx, [room]
    jbe fail
    dec bx
    jz .filled
    mov ah, 0x48
    int 0x21
    jc fail
.filled:
    mov ah, 0x49
    mov es, [hole]
    int 0x21
    jc fail
    push cs
    pop es

    jmp run_child

room: dw 0
hole: dw 0

%include "run_child.inc"
