/* Preloaded into the real game binary by game_bench's cold-start rows (LD_PRELOAD). The game's loop polls
 * its events until none is left, updates, draws and presents the frame, then polls again: the first poll
 * after the queue was once empty is the moment the first frame has been drawn (and, with a window,
 * presented). There the probe prints "first_frame_ns <CLOCK_MONOTONIC nanoseconds>" on stdout and ends the
 * process at once, so nothing past the first frame is timed and no file is written at exit. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

typedef union SDL_Event SDL_Event;
typedef int (*PollFn)(SDL_Event*);

int SDL_PollEvent(SDL_Event* event) {
    static PollFn real = NULL;
    static int emptied = 0;
    if (emptied) {
        struct timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        printf("first_frame_ns %lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
        fflush(stdout);
        _exit(0);
    }
    if (!real) real = (PollFn)dlsym(RTLD_NEXT, "SDL_PollEvent");
    const int got = real(event);
    if (!got) emptied = 1;
    return got;
}
