// The sound card: SDL's audio device driving a copy of the game's mixer.
//
// Threads. Behaviours and the engine touch the game's Mixer on the main thread only, and
// the engine advances it by frame time every frame, so "is playing" reads the same with or
// without a sound card. SDL's callback runs on SDL's audio thread and renders a second
// Mixer that only it touches. The two are linked by MixerBridge: every state change on the
// main mixer (create, play, stop, volume...) is pushed as a small command into a lock-free
// single-producer single-consumer ring, and the callback drains the ring at the start of
// each buffer before it mixes. So:
//   - the main thread never waits for the audio thread: no lock, no wait, a push is a few
//     stores; if the ring is ever full (the audio thread stalled), commands wait, in order,
//     in a main-thread backlog that is retried on the next command and on every advance();
//   - a play() is heard in the very next buffer the callback starts, at most one buffer
//     (512 frames, 10.7 ms) after it was issued;
//   - the audio thread never allocates or locks: both mixers have all their voices up front.
// SDL keeps calling the callback at the device's pace even when a device is lost, so the
// backlog drains again; it only grows while the audio thread is held up.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace eng {

// Single producer (main thread), single consumer (audio thread); N a power of two.
template <std::size_t N>
class CommandRing {
    static_assert(N >= 2 && (N & (N - 1)) == 0, "ring size must be a power of two");

public:
    bool push(const MixerCommand& c) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= N) return false;
        slots_[tail & (N - 1)] = c;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool pop(MixerCommand& c) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        c = slots_[head & (N - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    std::size_t size() const {
        return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire);
    }
    void clear() { head_.store(tail_.load(std::memory_order_relaxed), std::memory_order_relaxed); }

private:
    std::array<MixerCommand, N> slots_{};
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

// The hand-off between the game's mixer (main thread) and the mixer the audio thread
// renders. Usable without SDL: tests and benchmarks call renderBuffer() as the device would.
class MixerBridge final : public MixerListener {
public:
    static constexpr std::size_t kRingSize = 1024;

    MixerBridge() = default;
    ~MixerBridge() override;
    MixerBridge(const MixerBridge&) = delete;
    MixerBridge& operator=(const MixerBridge&) = delete;

    // Main thread, while no audio thread is rendering: follow `mixer` from now on, starting
    // from a copy of its current state (voices playing now carry on where they are).
    void attach(Mixer& mixer);
    // Main thread, after the audio thread has stopped.
    void detach();
    bool attached() const { return main_ != nullptr; }

    // Audio thread: applies the queued commands, then mixes `frames` stereo frames.
    void renderBuffer(float* out, int frames);

    // Statistics, readable from any thread.
    std::uint64_t buffersRendered() const { return buffers_.load(std::memory_order_acquire); }
    // The number (1-based) of the first buffer of the current run of audible buffers, or 0
    // if the last buffer was silent: a play issued after b buffers and heard at once gives b + 1.
    std::uint64_t audibleSince() const { return audibleSince_.load(std::memory_order_acquire); }
    std::size_t backlog() const { return backlog_.size(); }  // main thread
    // Commands the audio thread has not taken yet (main thread).
    std::size_t unapplied() const { return backlog_.size() + ring_.size(); }

    // The audio thread's mixer; only while nothing renders (tests).
    const Mixer& audioMixer() const { return *audio_; }

    void onCommand(const MixerCommand& command) override;
    void onAdvance() override;
    void onMixerDestroyed() override;

private:
    bool flushBacklog();

    Mixer* main_ = nullptr;
    std::unique_ptr<Mixer> audio_ = std::make_unique<Mixer>(1);
    CommandRing<kRingSize> ring_;
    std::vector<MixerCommand> backlog_;
    std::atomic<std::uint64_t> buffers_{0};
    std::atomic<std::uint64_t> audibleSince_{0};
};

class AudioDevice {
public:
    static constexpr int kBufferFrames = 512;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens SDL's default output (48 kHz, float32 stereo, 512-frame buffers) and starts
    // playing `mixer`'s sounds. Returns false with a reason in `error` when there is no
    // usable sound card; the game then runs silent, in virtual time, exactly as before.
    bool open(Mixer& mixer, std::string& error);
    void close();  // waits for the callback in progress, then lets the mixer go
    bool isOpen() const { return device_ != 0; }

    int bufferFrames() const { return kBufferFrames; }
    const MixerBridge& bridge() const { return bridge_; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    MixerBridge bridge_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
};

}  // namespace eng
