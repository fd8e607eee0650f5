/*
 * Turns a node's play, stop, level and rate calls into calls on the one mixer slot claimed in the
 * constructor.
 */
#include "engine/audio_player.hpp"

namespace wendleby::engine {

AudioPlayer::AudioPlayer(std::string name, Mixer* mixer, AudioBus bus, double volume_db)
    : Node(std::move(name)), mixer_(mixer), bus_(bus), volume_db_(volume_db) {
    if (mixer_) slot_ = mixer_->add_player(bus, volume_db);
    // `add_player` gives -1 when the mixer is full; dropping the pointer here lets the other
    // methods test `mixer_` alone.
    if (slot_ < 0) mixer_ = nullptr;
}

void AudioPlayer::set_volume_db(double db) {
    volume_db_ = db;
    if (mixer_) mixer_->set_player_level_db(slot_, db);
}

void AudioPlayer::set_pitch_scale(double rate) {
    pitch_ = rate;
    if (mixer_) mixer_->set_player_rate(slot_, rate);
}

void AudioPlayer::play() {
    ++starts_;
    if (mixer_) mixer_->play(slot_, stream_);
}

void AudioPlayer::stop() {
    if (mixer_) mixer_->stop(slot_);
}

bool AudioPlayer::is_playing() const {
    return mixer_ && mixer_->is_playing(slot_);
}

}  // namespace wendleby::engine
