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
    mov [program_name], si
    call skip_word
    ; The child's tail: the rest of ours, from the blank after PROGRAM.
    mov di, child_tail + 1
    xor cx, cx
.copy:
    mov al, [si]
    cmp al, 13
    je .copied
    mov [di], al
    inc si
    inc di
    inc cx
    jmp .copy
.copied:
    mov byte [di], 13
    mov [child_tail], cl
    mov bx, [program_name]
    call end_word_at_blank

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

    mov [parameters + 4], cs
    mov [parameters + 8], cs
    mov [parameters + 12], cs
    mov [saved_sp], sp
    mov ax, 0x4B00
    mov dx, [program_name]
    mov bx, parameters
    int 0x21
    ; DOS 2 keeps no register over an exec but CS and IP.
    cli
    mov bx, cs
    mov ss, bx
    mov sp, [cs:saved_sp]
    sti
    mov ds, bx
    mov es, bx
    jc fail
    mov ah, 0x4D
    int 0x21
    mov ah, 0x4C
    int 0x21

fail:
    mov ax, 0x4C7F
    int 0x21

skip_blanks:
    cmp byte [si], ' '
    je .next
    cmp byte [si], 9
    je .next
    ret
.next:
    inc si
    jmp skip_blanks

skip_word:
    mov al, [si]
    cmp al, ' '
    je .done
    cmp al, 9
    je .done
    cmp al, 13
    je .done
    inc si
    jmp skip_word
.done:
    ret

; Ends the word at BX with a zero byte at its first blank or CR.
end_word_at_blank:
    mov al, [bx]
    cmp al, ' '
    je .end
    cmp al, 9
    je .end
    cmp al, 13
    je .end
    inc bx
    jmp end_word_at_blank
.end:
    mov byte [bx], 0
    ret

room: dw 0
hole: dw 0
program_name: dw 0
saved_sp: dw 0
; The exec parameter block: the environment (0: our own), the command
; tail and the two file control blocks, each as offset and segment.
parameters:
    dw 0
    dw child_tail, 0
    dw 0x5C, 0
    dw 0x6C, 0
child_tail: times 130 db 0
    times 256 db 0
stack_top:
program_end:
