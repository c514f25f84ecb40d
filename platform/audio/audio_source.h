// Sound players, and the engine's sound system around the mixer.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/scene/gameobject.h"

namespace eng {

class AudioDevice;

class AudioSystem {
public:
    AudioSystem(Engine& engine, bool virtualOnly);
    ~AudioSystem();
    Mixer& mixer() { return mixer_; }
    // Opens the sound card; false (and a silent game in frame time) if there is none.
    bool openDevice(std::string& error);
    bool deviceOpen() const;
    // Whether the audio thread may still be reading a clip the game's mixer let go of when
    // `mark` was taken: audioMark() is the number of buffers it has rendered, or none while
    // commands wait for it. Without a device nothing lags.
    static constexpr std::uint64_t kNoMark = ~std::uint64_t(0);
    std::uint64_t audioMark() const;
    bool audioPast(std::uint64_t mark) const;
    // Buffers the sound card has taken so far; 0 without one.
    std::uint64_t buffersHeard() const;
    // The mixer moves on by frame time every frame, with or without a device.
    void advance(double dt) { mixer_.advance(dt); }

private:
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
};

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // A different clip stops the old sound; the same clip leaves it playing.
    void setClip(const AudioClip* c);
    float volume() const { return volume_; }
    void setVolume(float v);
    bool loop() const { return loop_; }
    void setLoop(bool on);
    bool playOnStart = false;

    void play();  // from the start
    void stop();
    bool isPlaying() const;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    Mixer* mixer() const;
    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    bool loop_ = false;
    VoiceId voice_ = kNoVoice;
};

}  // namespace eng
