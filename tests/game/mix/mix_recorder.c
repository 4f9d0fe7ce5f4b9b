/* A test harness preloaded into the game: it stands in for SDL's audio
 * devices and does what the system's mixer does with them. Every device the
 * game opens is pulled on one real-time clock; each block is written to a
 * file of its own and the sum of all of them to the mix file, as 32-bit
 * float frames. SDL's disk driver cannot do this: each device would write
 * the same file over the other.
 *   MIX_RECORD_DIR   folder for mix.f32, dev0.f32, dev1.f32, ... and
 *                    format.txt (rate, channels, start time)
 */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { kMaxDevices = 8, kBlock = 480 };

typedef struct {
    int open, running;
    SDL_AudioSpec spec;
    float* fifo; /* produced frames not yet mixed */
    int fifoFrames, fifoCap;
    float* chunk;
    FILE* out;
} Device;

static Device devices[kMaxDevices];
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_t thread;
static int started, stopping;
static int rate = 48000, channels = 2;
static FILE* mixOut;

static FILE* openOut(const char* name) {
    const char* dir = getenv("MIX_RECORD_DIR");
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", dir ? dir : ".", name);
    return fopen(path, "wb");
}

/* Pulls one block from a device, calling its callback as often as needed. */
static void pull(Device* d, float* block) {
    const int ch = d->spec.channels;
    while (d->fifoFrames < kBlock) {
        const int n = d->spec.samples;
        if (d->fifoFrames + n > d->fifoCap) {
            d->fifoCap = d->fifoFrames + n;
            d->fifo = realloc(d->fifo, sizeof(float) * (size_t)d->fifoCap * ch);
        }
        memset(d->chunk, 0, sizeof(float) * (size_t)n * ch);
        d->spec.callback(d->spec.userdata, (Uint8*)d->chunk, (int)(sizeof(float) * n * ch));
        memcpy(d->fifo + (size_t)d->fifoFrames * ch, d->chunk, sizeof(float) * (size_t)n * ch);
        d->fifoFrames += n;
    }
    memcpy(block, d->fifo, sizeof(float) * kBlock * ch);
    d->fifoFrames -= kBlock;
    memmove(d->fifo, d->fifo + (size_t)kBlock * ch, sizeof(float) * (size_t)d->fifoFrames * ch);
}

static void* run(void* arg) {
    (void)arg;
    static float mix[kBlock * 8], block[kBlock * 8];
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    const long period = 1000000000L / rate * kBlock;
    for (;;) {
        pthread_mutex_lock(&lock);
        if (stopping) {
            pthread_mutex_unlock(&lock);
            break;
        }
        memset(mix, 0, sizeof mix);
        for (int i = 0; i < kMaxDevices; ++i) {
            Device* d = &devices[i];
            if (!d->open)
                continue;
            memset(block, 0, sizeof block);
            if (d->running)
                pull(d, block);
            for (int k = 0; k < kBlock * channels; ++k)
                mix[k] += block[k];
            fwrite(block, sizeof(float), (size_t)kBlock * channels, d->out);
        }
        fwrite(mix, sizeof(float), (size_t)kBlock * channels, mixOut);
        pthread_mutex_unlock(&lock);
        next.tv_nsec += period;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            next.tv_sec += 1;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, NULL);
    }
    return NULL;
}

static void start(void) {
    if (started)
        return;
    started = 1;
    mixOut = openOut("mix.f32");
    FILE* f = openOut("format.txt");
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (f) {
        fprintf(f, "%d %d %ld.%09ld\n", rate, channels, (long)now.tv_sec, now.tv_nsec);
        fclose(f);
    }
    pthread_create(&thread, NULL, run, NULL);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int allowed_changes) {
    (void)device, (void)allowed_changes;
    if (iscapture || !desired || !desired->callback)
        return 0;
    pthread_mutex_lock(&lock);
    int id = -1;
    for (int i = 0; i < kMaxDevices && id < 0; ++i)
        if (!devices[i].open && !devices[i].out)
            id = i;
    SDL_AudioSpec spec = *desired;
    spec.format = AUDIO_F32SYS;
    spec.freq = rate;
    spec.channels = (Uint8)channels;
    if (spec.samples == 0)
        spec.samples = 1024;
    spec.size = spec.samples * channels * sizeof(float);
    if (id >= 0) {
        char name[32];
        snprintf(name, sizeof name, "dev%d.f32", id);
        Device* d = &devices[id];
        d->spec = spec;
        d->chunk = calloc((size_t)spec.samples * channels, sizeof(float));
        d->out = openOut(name);
        start();
        /* Silence for the time before it opened keeps every file on one clock. */
        const long before = ftell(mixOut) / (long)sizeof(float);
        float zero[kBlock * 8] = {0};
        for (long k = 0; k < before; k += kBlock * channels)
            fwrite(zero, sizeof(float), (size_t)kBlock * channels, d->out);
        d->open = 1;
    }
    pthread_mutex_unlock(&lock);
    if (id < 0)
        return 0;
    if (obtained)
        *obtained = spec;
    return (SDL_AudioDeviceID)(id + 100);
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    const int id = (int)dev - 100;
    if (id < 0 || id >= kMaxDevices)
        return;
    pthread_mutex_lock(&lock);
    devices[id].running = !pause_on;
    pthread_mutex_unlock(&lock);
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    const int id = (int)dev - 100;
    if (id < 0 || id >= kMaxDevices)
        return;
    pthread_mutex_lock(&lock);
    devices[id].running = 0;
    devices[id].open = 0; /* its file stays, so the slot is not reused */
    fflush(devices[id].out);
    pthread_mutex_unlock(&lock);
}

__attribute__((destructor)) static void finish(void) {
    if (!started)
        return;
    pthread_mutex_lock(&lock);
    stopping = 1;
    pthread_mutex_unlock(&lock);
    pthread_join(thread, NULL);
    fflush(mixOut);
    for (int i = 0; i < kMaxDevices; ++i)
        if (devices[i].out)
            fflush(devices[i].out);
}
