/* LD_PRELOAD shim for crash tests: the process kills itself with SIGKILL just before its Nth
   rename (OTIPELE_KILL_AT_RENAME=N, counted over all its threads), the moment a write's new bytes
   are on disk but not yet the key's. Without N every rename goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static atomic_long renames;

static void maybeDie(void) {
    const char* at = getenv("OTIPELE_KILL_AT_RENAME");
    if (!at || !*at) return;
    if (atomic_fetch_add(&renames, 1) + 1 == strtol(at, NULL, 10)) kill(getpid(), SIGKILL);
}

int rename(const char* from, const char* to) {
    static int (*real)(const char*, const char*);
    if (!real) real = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    maybeDie();
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static int (*real)(int, const char*, int, const char*);
    if (!real) real = (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    maybeDie();
    return real(fromDir, from, toDir, to);
}
