/* A small freestanding program for the kit's boards: it blinks a count on
   the board's LED port. Built without any library; _start is the entry and
   the first code of the program. */

#ifndef LED_PORT_ADDRESS
#if defined(__sh__)
#define LED_PORT_ADDRESS 0xA8000000 /* SH boards */
#else
#define LED_PORT_ADDRESS 0xB8000000 /* VR4300 board */
#endif
#endif
#define LED_PORT ((volatile unsigned char*)LED_PORT_ADDRESS)

static const unsigned char pattern[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
static const char banner[] = "loadconv sample";
volatile unsigned int ticks = 100;  /* .data */
unsigned int history[32];           /* .bss */

static void delay(unsigned int n)
{
    while (n-- > 0) ticks++;
}

__attribute__((section(".text.startup"), noreturn)) void _start(void)
{
    unsigned int step = 0;
    for (;;) {
        unsigned char value = (unsigned char)(pattern[step & 7] ^ (unsigned char)banner[step & 15]);
        *LED_PORT = value;
        history[step & 31] = value;
        delay(1000);
        step++;
    }
}
