/*
 * Turns voice calls into sound: each change to a voice or to the master volume becomes a
 * MixerCommand, and apply() is where a command alters the state. An attached bridge replays those
 * commands on a second Mixer, so apply() must give the same result on both. Time moves in two
 * ways: advance() steps positions by elapsed seconds without producing sound, while render() steps
 * them by the frames it mixes. Voice ids are slot indexes into an array sized once in the
 * constructor.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {

float clampVolume(float v) {
    if (!(v > 0.f)) return 0.f;  // NaN too
    return v < 1.f ? v : 1.f;
}

// Past this, seconds * rate stops fitting a frame count; no frame is ever that long.
constexpr double kMaxAdvanceSeconds = 1e9;

// Rounding slack for advance(): 0.99 s is 47519.99999999999 frames in double, and must
// count as 47520.
constexpr double kFrameSlack = 1e-6;

// A stored clip sample to float.
constexpr float kFromStored = 1.f / 32768.f;

}  // namespace

// Zero or a negative count still gives one voice. The array is not resized afterwards, so ids stay
// valid as indexes.
Mixer::Mixer(int maxVoices) : voices_(std::size_t(std::max(maxVoices, 1))) {}

Mixer::~Mixer() {
    // Lets a bridge drop its pointer to this mixer, so that its own later detach() does not touch
    // a destroyed object.
    if (listener_) listener_->onMixerDestroyed();
}

// The common gate for ids: out of range or not live gives null, which makes the setters do nothing
// and the queries return a neutral value.
const Mixer::Voice* Mixer::live(VoiceId id) const {
    if (id < 0 || id >= int(voices_.size())) return nullptr;
    const Voice& v = voices_[std::size_t(id)];
    return v.live ? &v : nullptr;
}

// Takes the lowest free slot, so the id of a destroyed voice is handed out again. A stale id kept
// by a caller may then name someone else's voice.
VoiceId Mixer::createVoice() {
    for (int i = 0; i < int(voices_.size()); ++i) {
        if (!voices_[std::size_t(i)].live) {
            MixerCommand c;
            c.op = MixerCommand::Op::Create;
            c.voice = i;
            applyAndEmit(c);
            return i;
        }
    }
    return kNoVoice;
}

void Mixer::destroyVoice(VoiceId id) {
    if (!live(id)) return;
    MixerCommand c;
    c.op = MixerCommand::Op::Destroy;
    c.voice = id;
    applyAndEmit(c);
}

// Only the clip's pointer travels in the command, and advance() and render() read through it
// later, so the clip must outlive its playing on both mixers.
void Mixer::play(VoiceId id, const AudioClip* clip, float volume, bool loop) {
    if (!live(id)) return;
    MixerCommand c;
    c.op = MixerCommand::Op::Play;
    c.voice = id;
    c.clip = clip;
    c.value = clampVolume(volume);
    c.loop = loop;
    applyAndEmit(c);
}

void Mixer::stop(VoiceId id) {
    if (!live(id)) return;
    MixerCommand c;
    c.op = MixerCommand::Op::Stop;
    c.voice = id;
    applyAndEmit(c);
}

void Mixer::setVolume(VoiceId id, float volume) {
    if (!live(id)) return;
    MixerCommand c;
    c.op = MixerCommand::Op::SetVolume;
    c.voice = id;
    c.value = clampVolume(volume);
    applyAndEmit(c);
}

void Mixer::setLoop(VoiceId id, bool loop) {
    if (!live(id)) return;
    MixerCommand c;
    c.op = MixerCommand::Op::SetLoop;
    c.voice = id;
    c.loop = loop;
    applyAndEmit(c);
}

void Mixer::setMasterVolume(float volume) {
    MixerCommand c;
    c.op = MixerCommand::Op::SetMaster;
    c.value = clampVolume(volume);
    applyAndEmit(c);
}

bool Mixer::isPlaying(VoiceId id) const {
    const Voice* v = live(id);
    return v && v->playing;
}

bool Mixer::isPlayingClip(const AudioClip* clip) const {
    for (int i = 0; i < top_; ++i)
        if (voices_[std::size_t(i)].playing && voices_[std::size_t(i)].clip == clip) return true;
    return false;
}

bool Mixer::isVoice(VoiceId id) const { return live(id) != nullptr; }

const AudioClip* Mixer::clip(VoiceId id) const {
    const Voice* v = live(id);
    return v ? v->clip : nullptr;
}

float Mixer::volume(VoiceId id) const {
    const Voice* v = live(id);
    return v ? v->volume : 0.f;
}

bool Mixer::loop(VoiceId id) const {
    const Voice* v = live(id);
    return v && v->loop;
}

// A one-shot that has run out reports its clip's frame count, while a stopped voice reports 0.
std::int64_t Mixer::position(VoiceId id) const {
    const Voice* v = live(id);
    return v ? v->pos : 0;
}

int Mixer::playingCount() const {
    int n = 0;
    for (int i = 0; i < top_; ++i) n += voices_[std::size_t(i)].playing ? 1 : 0;
    return n;
}

void Mixer::apply(const MixerCommand& c) {
    // Handled before the range check because this command sets no voice index.
    if (c.op == MixerCommand::Op::SetMaster) {
        master_ = clampVolume(c.value);
        return;
    }
    if (c.voice < 0 || c.voice >= int(voices_.size())) return;
    Voice& v = voices_[std::size_t(c.voice)];
    switch (c.op) {
        case MixerCommand::Op::Create:
            // Counted only when the slot was not live, so a repeated Create does not inflate the
            // count.
            if (!v.live) ++live_;
            v = Voice{};
            v.live = true;
            // One past the highest slot ever created. Destroy does not lower it, so loops up to it
            // may cross dead slots.
            top_ = std::max(top_, c.voice + 1);
            break;
        case MixerCommand::Op::Destroy:
            if (v.live) --live_;
            v = Voice{};
            break;
        case MixerCommand::Op::Play:
            if (!v.live) break;
            v.clip = c.clip;
            v.volume = clampVolume(c.value);
            v.loop = c.loop;
            v.pos = 0;
            // A null or empty clip never starts. The modulo in advance() and the chunk loop in
            // render() rely on this: a playing voice has at least one frame.
            v.playing = c.clip && c.clip->frames() > 0;
            break;
        case MixerCommand::Op::Stop:
            v.playing = false;
            v.pos = 0;
            break;
        case MixerCommand::Op::SetVolume:
            if (v.live) v.volume = clampVolume(c.value);
            break;
        case MixerCommand::Op::SetLoop:
            if (v.live) v.loop = c.loop;
            break;
        case MixerCommand::Op::SetMaster:
            break;
    }
}

// Does nothing unless both mixers have the same number of voices. The listener is not copied, so
// the copy does not send commands of its own.
void Mixer::copyStateFrom(const Mixer& other) {
    if (other.voices_.size() != voices_.size()) return;
    std::copy(other.voices_.begin(), other.voices_.end(), voices_.begin());
    live_ = other.live_;
    top_ = other.top_;
    master_ = other.master_;
    clock_ = other.clock_;
    carry_ = other.carry_;
    limiterPeak_ = other.limiterPeak_;
}

void Mixer::advance(double seconds) {
    // Comes before the early return, so a call with zero seconds still retries a bridge's backlog.
    if (listener_) listener_->onAdvance();
    if (!(seconds > 0)) return;  // negative, zero and NaN do not move time
    seconds = std::min(seconds, kMaxAdvanceSeconds);
    const double exact = carry_ + seconds * kAudioRate;
    const double whole = std::floor(exact + kFrameSlack);
    // The fraction of a frame is kept for the next call: 333.33 frames move time by 333 and carry
    // 0.33. After the slack rounds up, the carry can be very slightly negative.
    carry_ = exact - whole;
    const std::int64_t delta = std::int64_t(whole);
    if (delta <= 0) return;
    clock_ += delta;
    for (int i = 0; i < top_; ++i) {
        Voice& v = voices_[std::size_t(i)];
        if (!v.playing) continue;
        const std::int64_t n = v.clip->frames();
        const std::int64_t p = v.pos + delta;
        if (p < n) {
            v.pos = p;
        } else if (v.loop) {
            // The modulo covers several loops in one step: at frame 90 of 100, a delta of 250
            // gives 340 and lands on 40.
            v.pos = p % n;
        } else {
            v.pos = n;
            v.playing = false;
        }
    }
}

void Mixer::render(float* out, int frames) {
    if (!out || frames <= 0) return;
    const std::size_t count = std::size_t(frames) * kAudioChannels;
    std::fill(out, out + count, 0.f);
    for (int i = 0; i < top_; ++i) {
        Voice& v = voices_[std::size_t(i)];
        if (!v.playing) continue;
        // Stored samples are 16-bit; the scale to float rides in the gain (a power of two,
        // so it costs no precision).
        const float gain = v.volume * master_;
        const float scale = gain * kFromStored;
        const std::int16_t* src = v.clip->samples.data();
        const std::int64_t n = v.clip->frames();
        // A clip still being decoded is silent past what is ready (the decoder stays far ahead).
        const std::int64_t ready = v.clip->readyFrames();
        int done = 0;
        while (done < frames) {
            // Stops at the clip's end or the buffer's, whichever is nearer. A looping 300-frame
            // clip at frame 200 fills 512 frames as 100, 300 and 112.
            const int chunk = int(std::min<std::int64_t>(frames - done, n - v.pos));
            // Clamped at 0 for a position already past the decoded part. The position still moves
            // by the whole chunk, so the voice keeps time through the silence.
            const int audible = int(std::clamp<std::int64_t>(ready - v.pos, 0, chunk));
            // A muted voice skips the mixing but still advances below, so it is at the right place
            // when turned up again.
            if (gain != 0.f) {
                float* o = out + std::size_t(done) * kAudioChannels;
                const std::int16_t* s = src + std::size_t(v.pos) * kAudioChannels;
                const int m = audible * kAudioChannels;
                for (int k = 0; k < m; ++k) o[k] += float(s[k]) * scale;
            }
            done += chunk;
            v.pos += chunk;
            if (v.pos >= n) {
                if (v.loop) {
                    v.pos = 0;
                } else {
                    v.playing = false;
                    break;
                }
            }
        }
    }
    // A peak limiter, both channels together: many sounds at once (ten fingers on a keyboard)
    // are turned down as one, never squared off at full scale. The envelope jumps to a louder
    // peak at once, so no sample passes the ceiling, and lets go over about 50 ms; anything
    // under the ceiling passes untouched.
    for (int f = 0; f < frames; ++f) {
        float* o = out + std::size_t(f) * kAudioChannels;
        const float p = std::max(std::fabs(o[0]), std::fabs(o[1]));
        limiterPeak_ = std::max(p, limiterPeak_ * kLimiterRelease);
        if (limiterPeak_ > kLimiterCeiling) {
            // The envelope is at least as large as either sample here, so scaling by ceiling over
            // envelope keeps both within the ceiling. One gain for left and right preserves the
            // stereo balance.
            const float g = kLimiterCeiling / limiterPeak_;
            o[0] *= g;
            o[1] *= g;
        }
    }
}

}  // namespace eng
