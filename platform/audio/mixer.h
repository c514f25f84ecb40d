// The mixer: a fixed set of voices, each playing one clip at a time.
//
// Time. A voice's position is a whole number of 48 kHz frames, never float seconds, so
// nothing drifts however long a sound loops. There are two ways to move time on:
//   advance(seconds)  virtual time: the engine calls it once per frame with the frame time,
//                     so "is playing" follows frame time exactly (headless runs and tests,
//                     and the main thread's own view of what is playing when a device runs).
//   render(out, n)    mixes n frames into a buffer and moves on by n frames (the audio
//                     device's callback, or a test acting as the device).
// advance() turns seconds into frames by carrying the fraction over from call to call, so
// sixty calls of 1/60 s are exactly 48000 frames.
//
// The end of a clip: a non-looping voice stops when it has played all of its frames. A
// clip of length L played at time t reads playing at every time before t + L and not
// playing from t + L on (at t + L exactly it is over). A looping voice wraps to its start.
//
// Voices. Ids are small integers (slot numbers, the lowest free one reused first, like
// file descriptors), so a destroyed id may come back from a later createVoice(). Every
// operation ignores ids that are not live voices, kNoVoice included.
//
// No operation allocates after construction: render() and advance() may run in an audio
// callback or every frame. Clips are only referenced; a clip must outlive every voice that
// plays it (resources are never freed while the app runs).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/clip.h"

namespace eng {

using VoiceId = int;
inline constexpr VoiceId kNoVoice = -1;

// One state change, as the mixer records it for a listener (the audio device's copy).
struct MixerCommand {
    enum class Op : std::uint8_t { Create, Destroy, Play, Stop, SetVolume, SetLoop, SetMaster };
    Op op = Op::Stop;
    bool loop = false;
    VoiceId voice = kNoVoice;
    float value = 0;  // volume for Play, SetVolume and SetMaster
    const AudioClip* clip = nullptr;
};

// Told of every state change, on the thread that made it, after the mixer applied it.
class MixerListener {
public:
    virtual ~MixerListener() = default;
    virtual void onCommand(const MixerCommand& command) = 0;
    virtual void onAdvance() {}                  // once per advance() call, before time moves
    virtual void onMixerDestroyed() {}           // the mixer is going away; forget it
};

class Mixer {
public:
    static constexpr int kDefaultMaxVoices = 1024;
    static constexpr float kLimiterCeiling = 0.891f;      // -1 dBFS
    static constexpr float kLimiterRelease = 0.999583f;  // per frame: exp(-1 / (0.05 s x 48 kHz))

    explicit Mixer(int maxVoices = kDefaultMaxVoices);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // kNoVoice when every slot is taken.
    VoiceId createVoice();
    void destroyVoice(VoiceId id);

    // From the start of the clip, replacing whatever the voice played. A null or empty clip
    // just stops the voice. Volume is clamped to 0..1.
    void play(VoiceId id, const AudioClip* clip, float volume, bool loop);
    void stop(VoiceId id);
    void setVolume(VoiceId id, float volume);  // clamped 0..1; a playing voice changes at once
    void setLoop(VoiceId id, bool loop);       // a playing voice that stops looping ends at its clip's end
    void setMasterVolume(float volume);        // clamped 0..1

    bool isPlaying(VoiceId id) const;
    bool isPlayingClip(const AudioClip* clip) const;  // by any voice
    bool isVoice(VoiceId id) const;
    const AudioClip* clip(VoiceId id) const;   // the clip last played, kept after it ends
    float volume(VoiceId id) const;
    bool loop(VoiceId id) const;
    std::int64_t position(VoiceId id) const;   // frames into the clip
    float masterVolume() const { return master_; }
    int maxVoices() const { return int(voices_.size()); }
    int voiceCount() const { return live_; }
    int playingCount() const;
    std::int64_t clockFrames() const { return clock_; }  // virtual time so far, in frames

    void advance(double seconds);
    // Writes `frames` stereo frames to `out` (2 * frames floats): the sum of every playing
    // voice, clip sample x voice volume x master volume; a sum louder than kLimiterCeiling is
    // turned down by the limiter, so no sample reaches full scale.
    void render(float* out, int frames);

    // Applies a command recorded from another mixer (the device's copy on the audio thread).
    // The listener is not told: the command came from it.
    void apply(const MixerCommand& command);
    // Takes over another mixer's voices, positions and master volume (not its listener).
    // Both must have the same number of voices; the device does this before its callback runs.
    void copyStateFrom(const Mixer& other);

    void setListener(MixerListener* listener) { listener_ = listener; }
    MixerListener* listener() const { return listener_; }

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        std::int64_t pos = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
        bool live = false;
    };

    const Voice* live(VoiceId id) const;
    void emit(const MixerCommand& c) {
        if (listener_) listener_->onCommand(c);
    }
    void applyAndEmit(const MixerCommand& c) {
        apply(c);
        emit(c);
    }

    std::vector<Voice> voices_;
    int live_ = 0;
    int top_ = 0;  // one past the highest slot ever made live: render() looks no further
    float master_ = 1;
    std::int64_t clock_ = 0;
    double carry_ = 0;  // fraction of a frame advance() has not yet moved
    float limiterPeak_ = 0;  // the limiter's envelope, carried from one render() to the next
    MixerListener* listener_ = nullptr;
};

}  // namespace eng
