/* Memory of the SH-4 board as the firmware sees it. ROM: the program's part
   of the pseudo-ROM, where the startup module jumps (0x08F01000), after the
   1024 bytes of the startup module itself, up to the end of the 1 MB image.
   RAM: 64 KB of the board's memory at 0x0C000000. */
MEMORY
{
    ROM (rx)  : ORIGIN = 0x08F01000, LENGTH = 0xFFC00
    RAM (rwx) : ORIGIN = 0x0C000000, LENGTH = 64K
}

ENTRY(_start)

SECTIONS
{
    /* start.S first: the ROM builder wants the program's lowest address
       first, and the startup module jumps there. */
    .text : {
        KEEP(*(.text.start))
        *(.text .text.*)
    } > ROM

    .rodata : ALIGN(4) {
        *(.rodata .rodata.*)
    } > ROM

    /* The constructor table: the addresses of the functions to run before
       main (C++ global objects, C functions marked constructor), the ones
       with a priority first. start.S calls them in order from
       __init_array_start to __init_array_end. KEEP: no code names the
       entries, so the linker would otherwise drop them. */
    .init_array : ALIGN(4) {
        __init_array_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    } > ROM

    /* Runs in RAM (> RAM), stored in ROM right behind .init_array (AT > ROM):
       start.S copies it from _data_load to _data_start.._data_end. */
    .data : ALIGN(4) {
        _data_start = .;
        *(.data .data.*)
        . = ALIGN(4);
        _data_end = .;
    } > RAM AT > ROM
    _data_load = LOADADDR(.data);

    /* Takes no room in ROM; start.S clears it. */
    .bss (NOLOAD) : ALIGN(4) {
        _bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(4);
        _bss_end = .;
    } > RAM

    _stack_top = ORIGIN(RAM) + LENGTH(RAM);

    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame) }
}
