// The sound card: SDL's audio device pulling float32 stereo at 48 kHz from a Mixer in SDL's callback.
// Without a sound card (the default driver does not open) it opens SDL's "dummy" driver, and failing that
// a null sink that the game steps with its frame clock. Nothing is logged and nothing aborts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/audio_mixer.hpp"

namespace wendleby::engine {

class AudioDevice {
  public:
    enum class Sink { NONE, DEVICE, NULL_SINK };

    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    ~AudioDevice() { close(); }
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Initialises SDL's audio itself and opens the device: float32, stereo, 48 kHz, 512 frames, no changes
    // allowed (SDL converts to whatever the hardware takes).
    Sink open();
    // No sound card wanted (benchmarks): the null sink at once.
    Sink open_null_sink() { return sink_ = Sink::NULL_SINK; }
    // Closes the device and SDL's audio.
    void close();
    // Null sink only: mixes the frames that `seconds` of the frame clock hold, and drops them.
    void pump(double seconds);

    Sink sink() const { return sink_; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy", "disk"), empty for the null sink.
    const std::string& driver() const { return driver_; }

  private:
    bool open_sdl();

    Mixer& mixer_;
    Sink sink_ = Sink::NONE;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string driver_;
    double pending_frames_ = 0.0;
    std::array<float, 1024 * 2> scratch_{};
};

}  // namespace wendleby::engine
