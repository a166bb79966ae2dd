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

err_name: dw 0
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
