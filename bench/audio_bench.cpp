// Sound: the cost of mixing a device buffer, and how soon a play() is heard.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/audio/device.h"
#include "platform/audio/mixer.h"

namespace {

using namespace eng;

// 60 Hz frames against 512-frame buffers: the goal is at most one frame plus one buffer.
constexpr double kFrameSamples = double(kAudioRate) / 60.0;
constexpr double kGoalBuffers = 1.0 + kFrameSamples / AudioDevice::kBufferFrames;

AudioClip toneClip(double seconds, float freq, float amp) {
    AudioClip c;
    c.path = "fx/tone";
    c.name = "tone";
    const int frames = int(seconds * kAudioRate);
    c.samples.resize(std::size_t(frames) * kAudioChannels);
    for (int i = 0; i < frames; ++i) {
        const float v = amp * std::sin(2.f * 3.14159265f * freq * float(i) / kAudioRate);
        const auto s = std::int16_t(std::lround(v * float(kClipFullScale)));  // |amp| <= 1
        c.samples[std::size_t(i) * 2] = s;
        c.samples[std::size_t(i) * 2 + 1] = std::int16_t(-s);
    }
    return c;
}

// 16 voices playing at once, looping clips of different lengths so that the wraps fall
// at different places in the buffer.
void BM_AudioRender16Voices(benchmark::State& state) {
    std::vector<AudioClip> clips;
    for (int i = 0; i < 16; ++i) clips.push_back(toneClip(0.3 + 0.07 * i, 220.f + 40.f * float(i), 0.05f));
    Mixer m;
    for (int i = 0; i < 16; ++i) {
        const VoiceId v = m.createVoice();
        m.play(v, &clips[std::size_t(i)], 0.8f, true);
    }
    std::vector<float> out(std::size_t(AudioDevice::kBufferFrames) * kAudioChannels);
    for (auto _ : state) {
        m.render(out.data(), AudioDevice::kBufferFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (m.playingCount() != 16) state.SkipWithError("voices stopped");
    const double frames = double(state.iterations()) * AudioDevice::kBufferFrames;
    // Seconds of sound mixed per second: how many times faster than the card plays it.
    state.counters["audio_s_per_s"] = benchmark::Counter(frames / kAudioRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AudioRender16Voices);

// The hand-off on a simulated timeline: the game runs 60 Hz frames and issues play() at
// some point inside one; the audio thread starts a buffer every 512 frames. Latency is
// counted from the play() to the end of the first buffer holding a non-zero sample of it,
// in buffers; the simulation makes it repeatable.
void BM_AudioPlayLatencySimulated(benchmark::State& state) {
    const AudioClip clip = toneClip(0.05, 440.f, 0.5f);
    Mixer game;
    MixerBridge bridge;
    bridge.attach(game);
    const VoiceId v = game.createVoice();
    std::vector<float> out(std::size_t(AudioDevice::kBufferFrames) * kAudioChannels);
    std::uint64_t seed = 12345;
    double sum = 0, worst = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        game.stop(v);
        bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
        // Where, inside the buffer being played out, the game's frame calls play().
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double phase = double(seed >> 11) / double(1ull << 53) * AudioDevice::kBufferFrames;
        game.play(v, &clip, 1, false);
        double waited = AudioDevice::kBufferFrames - phase;  // until the next buffer starts
        for (;;) {
            bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
            waited += AudioDevice::kBufferFrames;
            if (bridge.audibleSince() != 0) break;
        }
        const double buffers = waited / AudioDevice::kBufferFrames;
        sum += buffers;
        worst = std::max(worst, buffers);
        ++n;
    }
    state.counters["latency_buffers"] = n ? sum / double(n) : 0;
    state.counters["latency_buffers_max"] = worst;
    state.counters["goal_buffers"] = kGoalBuffers;
    if (worst > kGoalBuffers) state.SkipWithError("play() heard later than one frame plus one buffer");
}
BENCHMARK(BM_AudioPlayLatencySimulated);

// The same on SDL's real audio thread (dummy driver unless SDL_AUDIODRIVER says
// otherwise): buffers the callback rendered from the play() to its first audible buffer,
// and the wall time it took.
void BM_AudioPlayLatencyDevice(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    const AudioClip clip = toneClip(0.05, 440.f, 0.5f);
    Mixer game;
    const VoiceId v = game.createVoice();
    AudioDevice device;
    std::string error;
    if (!device.open(game, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const MixerBridge& bridge = device.bridge();
    auto waitUntil = [](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    };
    double sumBuffers = 0, worstBuffers = 0, sumMs = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.stop(v);
        game.advance(1.0 / 60);
        if (!waitUntil([&] { return bridge.audibleSince() == 0; })) {
            state.SkipWithError("the device never went silent");
            break;
        }
        state.ResumeTiming();
        const std::uint64_t before = bridge.buffersRendered();
        const auto t0 = std::chrono::steady_clock::now();
        game.play(v, &clip, 1, false);
        if (!waitUntil([&] { return bridge.audibleSince() != 0; })) {
            state.SkipWithError("the play was never heard");
            break;
        }
        const auto t1 = std::chrono::steady_clock::now();
        const double buffers = double(bridge.audibleSince() - before);
        sumBuffers += buffers;
        worstBuffers = std::max(worstBuffers, buffers);
        sumMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++n;
    }
    device.close();
    if (n > 0) {
        state.counters["latency_buffers"] = sumBuffers / double(n);
        state.counters["latency_buffers_max"] = worstBuffers;
        state.counters["latency_ms"] = sumMs / double(n);
        state.counters["goal_buffers"] = kGoalBuffers;
    }
}
BENCHMARK(BM_AudioPlayLatencyDevice)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
