/* Preloaded into a game (ours or a peer) to measure it the same way from outside: counts
 * the frames it presents (SDL_RenderPresent, SDL_UpdateWindowSurface, SDL_GL_SwapWindow;
 * SDL calls its own functions past these, so a frame counts once) and, between frame
 * FRAME_METER_FROM and FRAME_METER_TO, the process's CPU time and the wall clock. At frame
 * FRAME_METER_TO it writes one line to FRAME_METER_OUT:
 *   frames cpu_ms_per_frame cores rss_kib peak_rss_kib
 * Build: cc -O2 -shared -fPIC -o frame_meter.so frame_meter.c -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long frames, from = 120, to = 1020;
static double cpu0, wall0;
static int configured;

static double Seconds(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

static long StatusKib(const char* field) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long value = -1;
    if (!f) return -1;
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, field, strlen(field)) == 0) value = atol(line + strlen(field));
    }
    fclose(f);
    return value;
}

static void Frame(void) {
    if (!configured) {
        configured = 1;
        if (getenv("FRAME_METER_FROM")) from = atol(getenv("FRAME_METER_FROM"));
        if (getenv("FRAME_METER_TO")) to = atol(getenv("FRAME_METER_TO"));
    }
    ++frames;
    if (frames == from) {
        cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        wall0 = Seconds(CLOCK_MONOTONIC);
    } else if (frames == to) {
        const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
        const char* path = getenv("FRAME_METER_OUT");
        FILE* out = path ? fopen(path, "w") : stderr;
        if (!out) return;
        fprintf(out, "%ld %.4f %.4f %ld %ld\n", to - from, cpu * 1000.0 / (double)(to - from),
                wall > 0 ? cpu / wall : 0.0, StatusKib("VmRSS:"), StatusKib("VmHWM:"));
        if (out != stderr) fclose(out);
    }
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    Frame();
    real(renderer);
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    Frame();
    return real(window);
}

void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    Frame();
    real(window);
}
