/* A small firmware for the SH-4 board: it runs from ROM and keeps its
   variables in RAM. It shows a walking light on the board's LED port and
   keeps a record of what it showed.

   The three kinds of data a firmware has, and where each one lives:
   - const data (.rodata) stays in ROM and is read there;
   - initialised variables (.data) run in RAM but start out in ROM: the
     linker script stores them behind .rodata, and start.S copies them to
     RAM before main runs;
   - zeroed variables (.bss) take no room in ROM: start.S clears them. */

#define LED_PORT ((volatile unsigned char*)0xA8000000)

static const unsigned char pattern[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}; /* .rodata */

unsigned int delay_loops = 50000; /* .data: starts at 50000, changes at run time */
unsigned int step = 3;            /* .data */
unsigned char shown[64];          /* .bss: all zero when main starts */
unsigned int shown_count;         /* .bss */

/* A constructor: start.S calls it before main through the .init_array
   table, which the linker script keeps in ROM, as it calls the constructors
   of C++ global objects. The LEDs start dark. */
__attribute__((constructor)) static void leds_off(void)
{
    *LED_PORT = 0;
}

static void delay(unsigned int loops)
{
    while (loops-- > 0) __asm__ volatile("" ::: "memory");
}

int main(void)
{
    unsigned int position = 0;
    for (;;) {
        unsigned char value = pattern[position & 7];
        *LED_PORT = value;
        shown[shown_count++ & 63] = value;
        position += step;
        delay(delay_loops);
        if (delay_loops > 10000) delay_loops -= 1000; /* a little faster each time */
    }
}
