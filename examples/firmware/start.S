! The program's entry, first in ROM at 0x08F01000, where the startup module
! jumps. Before C code can run it sets the stack at the top of RAM, copies
! the initial values of .data from where they are stored in ROM to where
! they live in RAM, and clears .bss; then it calls the constructors (C++
! global objects, C functions marked constructor), whose addresses the
! .init_array table in ROM holds, in order, and last main. The symbols come
! from firmware.ld; each area is a whole number of 4-byte words.

        .section .text.start, "ax"
        .globl  _start
_start:
        mov.l   stack_top, r15

        ! .data: words from its load address in ROM to its run address in RAM
        mov.l   data_load, r1
        mov.l   data_start, r2
        mov.l   data_end, r3
        bra     copy_test
        nop
copy_word:
        mov.l   @r1+, r0
        mov.l   r0, @r2
        add     #4, r2
copy_test:
        cmp/hs  r3, r2          ! r2 >= r3: all copied
        bf      copy_word

        ! .bss: zero words
        mov.l   bss_start, r2
        mov.l   bss_end, r3
        mov     #0, r0
        bra     clear_test
        nop
clear_word:
        mov.l   r0, @r2
        add     #4, r2
clear_test:
        cmp/hs  r3, r2
        bf      clear_word

        ! .init_array: call each function it points to. r8 and r9 are
        ! registers that a called function keeps.
        mov.l   init_start, r8
        mov.l   init_end, r9
        bra     init_test
        nop
init_call:
        mov.l   @r8+, r0
        jsr     @r0
        nop
init_test:
        cmp/hs  r9, r8          ! r8 >= r9: all called
        bf      init_call

        mov.l   main_address, r0
        jsr     @r0
        nop
halt:                           ! main does not return; should it, stay here
        bra     halt
        nop

        .align  2
stack_top:      .long   _stack_top
data_load:      .long   _data_load
data_start:     .long   _data_start
data_end:       .long   _data_end
bss_start:      .long   _bss_start
bss_end:        .long   _bss_end
init_start:     .long   __init_array_start
init_end:       .long   __init_array_end
main_address:   .long   main

        ! The stack holds no code.
        .section .note.GNU-stack, "", %progbits
