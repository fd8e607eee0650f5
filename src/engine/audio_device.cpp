#include "engine/audio_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace wendleby::engine {

namespace {

#if defined(__linux__)
void alsa_quiet(const char*, int, const char*, int, const char*, ...) {}
#endif

// ALSA's library prints its own complaints to stderr when a machine has no sound card; SDL loads it
// itself, so its error handler is replaced through the same loaded library before SDL asks for a device.
void quiet_alsa() {
#if defined(__linux__)
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&alsa_quiet);
#endif
}

void audio_callback(void* userdata, Uint8* stream, int len) {
    static_cast<Mixer*>(userdata)->mix(reinterpret_cast<float*>(stream), len / int(sizeof(float) * 2));
}
}  // namespace

bool AudioDevice::open_sdl() {
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = audio_callback;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

AudioDevice::Sink AudioDevice::open() {
    if (sink_ != Sink::NONE) return sink_;
    if (open_sdl()) return sink_ = Sink::DEVICE;
    // No sound card: SDL's dummy driver pulls the mixer at the real rate.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool dummy = open_sdl();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (dummy) return sink_ = Sink::DEVICE;
    SDL_ClearError();
    driver_.clear();
    return sink_ = Sink::NULL_SINK;
}

void AudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    sink_ = Sink::NONE;
}

void AudioDevice::pump(double seconds) {
    if (sink_ != Sink::NULL_SINK || !(seconds > 0.0)) return;
    // A long stall mixes at most a quarter of a second, as the frame clock itself is clamped.
    pending_frames_ = std::min(pending_frames_ + seconds * Mixer::RATE, 0.25 * Mixer::RATE);
    int frames = static_cast<int>(std::floor(pending_frames_));
    pending_frames_ -= frames;
    while (frames > 0) {
        const int n = std::min(frames, int(scratch_.size() / 2));
        mixer_.mix(scratch_.data(), n);
        frames -= n;
    }
}

}  // namespace wendleby::engine
