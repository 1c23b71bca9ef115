/* The least a terminal program pays to start: a small C program linked with
   tinfo that prints its version, as `zepo --version` does. The start-up figure
   is set beside it. */
#include <curses.h>
#include <stdio.h>

int main(int argc, char** argv) {
    (void)argv;
    /* tinfo is used, so the linker keeps it as zepo keeps it. */
    printf("tinfo_version 1.0%s%s\n", argc > 1 ? " " : "", argc > 1 ? curses_version() : "");
    return 0;
}
