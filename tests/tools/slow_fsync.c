/* LD_PRELOAD shim for crash tests: every fsync and fdatasync takes OTIPELE_FSYNC_DELAY_US
   microseconds longer (read at each call, so a forked child can change it), as on a phone's
   flash storage, which widens the moments a kill can land between two writes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

static void delay(void) {
    const char* us = getenv("OTIPELE_FSYNC_DELAY_US");
    if (us && *us) usleep((useconds_t)strtoul(us, NULL, 10));
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    delay();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    delay();
    return real(fd);
}
