// A sound player as a scene node: one player of a Mixer on a bus fixed when it is made, with a source, a
// level in dB and a playback-rate factor. Without a mixer (none given, or every slot taken) it keeps its
// settings and never reads as playing.
#pragma once

#include <memory>
#include <string>

#include "engine/audio_mixer.hpp"
#include "engine/node.hpp"

namespace wendleby::engine {

class AudioPlayer : public Node {
  public:
    AudioPlayer(std::string name, Mixer* mixer, AudioBus bus, double volume_db = 0.0);
    // Never touches the mixer: the owner of the mixer may already have let it go.
    ~AudioPlayer() override = default;

    AudioBus bus() const { return bus_; }
    void set_stream(std::shared_ptr<const AudioSource> stream) { stream_ = std::move(stream); }
    const std::shared_ptr<const AudioSource>& stream() const { return stream_; }
    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }
    void set_pitch_scale(double rate);
    double pitch_scale() const { return pitch_; }

    // Starts the stream from its beginning, cutting off what was still sounding; plays at once.
    void play();
    void stop();
    bool is_playing() const;
    // How many times play() was called (what the tests count).
    unsigned starts() const { return starts_; }

    // The mixer is going away: from now on the player only keeps its settings.
    void detach() {
        mixer_ = nullptr;
        slot_ = -1;
    }

  private:
    Mixer* mixer_ = nullptr;
    int slot_ = -1;
    AudioBus bus_;
    std::shared_ptr<const AudioSource> stream_;
    double volume_db_ = 0.0;
    double pitch_ = 1.0;
    unsigned starts_ = 0;
};

}  // namespace wendleby::engine
