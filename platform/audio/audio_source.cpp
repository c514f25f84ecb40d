/*
 * Plays clips for scene objects through voices of the engine's mixer, and tells how far the sound
 * device has got with the mixer's commands. An AudioSource keeps its own clip, volume and loop,
 * takes a voice at its first play() and holds it until it is destroyed. Its setters store the
 * value first, then pass the change on to the voice if there is one.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/audio/device.h"
#include "platform/scene/engine.h"
#include "platform/scene/fields.h"

namespace eng {

AudioSystem::AudioSystem(Engine&, bool) {}
AudioSystem::~AudioSystem() {
    if (device_) device_->close();
}

// The device object is made once and kept after a failed open, so a later call can try again.
bool AudioSystem::openDevice(std::string& error) {
    if (!device_) device_ = std::make_unique<AudioDevice>();
    if (device_->isOpen()) return true;
    return device_->open(mixer_, error);
}

bool AudioSystem::deviceOpen() const { return device_ && device_->isOpen(); }

// Commands the audio thread has not applied yet give kNoMark, as no count of buffers could then
// tell when the old voices are gone.
std::uint64_t AudioSystem::audioMark() const {
    if (!deviceOpen()) return 0;
    return device_->bridge().unapplied() ? kNoMark : device_->bridge().buffersRendered();
}

std::uint64_t AudioSystem::buffersHeard() const {
    return deviceOpen() ? device_->bridge().buffersRendered() : 0;
}

// A mark of 10 is past once 12 buffers are rendered. kNoMark is tested first because adding 2 to
// it would wrap round to 1; while the device is open it is never past, so a new mark must be
// taken.
bool AudioSystem::audioPast(std::uint64_t mark) const {
    if (!deviceOpen()) return true;
    // The buffer being mixed when the mark was taken may still hold the old voices; the one
    // after it was mixed with the commands applied.
    return mark != kNoMark && device_->bridge().buffersRendered() >= mark + 2;
}

// --- AudioSource ------------------------------------------------------------------------------

AudioSource::~AudioSource() = default;

Mixer* AudioSource::mixer() const {
    Engine* e = gameObject().engine();
    return e ? &e->audio().mixer() : nullptr;
}

// The voice is stopped but kept, and the new clip stays silent until the next play().
void AudioSource::setClip(const AudioClip* c) {
    if (c == clip_) return;
    clip_ = c;
    if (Mixer* m = mixer(); m && voice_ != kNoVoice) m->stop(voice_);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (Mixer* m = mixer(); m && voice_ != kNoVoice) m->setVolume(voice_, volume_);
}

void AudioSource::setLoop(bool on) {
    loop_ = on;
    if (Mixer* m = mixer(); m && voice_ != kNoVoice) m->setLoop(voice_, on);
}

// Clip, volume and loop go along with each play, so values set before there was a voice still
// count. The clip is made resident before the mixer is given it.
void AudioSource::play() {
    // A player on an inactive object stays silent, as in mainstream engines.
    if (!live()) return;
    Mixer* m = mixer();
    if (!m) return;
    if (voice_ == kNoVoice) voice_ = m->createVoice();
    if (clip_) gameObject().engine()->assets().makeResident(clip_);
    m->play(voice_, clip_, volume_, loop_);
}

void AudioSource::stop() {
    if (Mixer* m = mixer(); m && voice_ != kNoVoice) m->stop(voice_);
}

bool AudioSource::isPlaying() const {
    Mixer* m = mixer();
    return m && voice_ != kNoVoice && m->isPlaying(voice_);
}

void AudioSource::onEnabled() {
    if (playOnStart) play();
}

void AudioSource::onDisabled() { stop(); }

// Clearing the id makes a later stop() or isPlaying() do nothing instead of using a destroyed
// voice.
void AudioSource::onDestroyed() {
    if (Mixer* m = mixer(); m && voice_ != kNoVoice) m->destroyVoice(voice_);
    voice_ = kNoVoice;
}

ENG_COMPONENT(AudioSource, property("clip", &AudioSource::clip, &AudioSource::setClip),
              property("volume", &AudioSource::volume, &AudioSource::setVolume),
              property("loop", &AudioSource::loop, &AudioSource::setLoop),
              field("playOnStart", &AudioSource::playOnStart))

}  // namespace eng
