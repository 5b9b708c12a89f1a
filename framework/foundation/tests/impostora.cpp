// A library planted under the name of one of the program's own: if the
// loader ever takes it, it says so and ends the process.
#include <cstdio>
#include <unistd.h>

__attribute__((constructor)) static void Delatarse()
{
    std::printf("IMPOSTORA\n");
    std::fflush(stdout);
    _exit(3);
}
