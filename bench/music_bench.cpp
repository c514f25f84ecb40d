// The keyboard's answer to a finger: from the moment a finger lands on a key of the real
// "jogo3_1" scene to the first audio buffer that carries its note, on a simulated timeline of
// 60 Hz game frames and the device's 512-frame buffers (the audio thread drains the game's
// commands at the start of each buffer). Repeatable: the landing falls at a pseudo-random
// point of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/api.h"
#include "platform/audio/device.h"

namespace {

using namespace eng;

void BM_KeyboardFingerToFirstSample(benchmark::State& state) {
    EngineOptions o;
    o.assetDir = GAME_ASSETS;
    Engine e(o);
    e.setScreenSize(1280, 720);
    if (!e.loadSceneNow("jogo3_1")) {
        state.SkipWithError("jogo3_1 does not load");
        return;
    }
    const double dt = 1.0 / 60, buffer = double(AudioDevice::kBufferFrames) / kAudioRate;
    for (int i = 0; i < 10; ++i) e.frame(dt);
    GameObject* key = e.find("tecla5");
    AudioSource* som = key ? key->getComponent<AudioSource>() : nullptr;
    if (!som) {
        state.SkipWithError("no key \"tecla5\"");
        return;
    }
    const Vec3 p = key->transform().position();
    const Vec3 s = Camera::main()->worldToScreen({p.x, p.y, 0});

    MixerBridge bridge;
    bridge.attach(e.audio().mixer());
    std::vector<float> out(std::size_t(AudioDevice::kBufferFrames) * kAudioChannels);
    double gameTime = 0, audioTime = 0;  // the next frame's start, the next buffer's start
    auto frame = [&] {
        // Buffers that start before this frame only hear the commands of earlier frames.
        while (audioTime < gameTime) {
            bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
            audioTime += buffer;
        }
        e.frame(dt);
        gameTime += dt;
    };
    std::uint64_t seed = 777;
    double sumMs = 0, worstMs = 0, sumFrames = 0, worstAfterPlay = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.input().touchUp(0);
        for (int i = 0; i < 120 && (som->isPlaying() || bridge.audibleSince() != 0); ++i) frame();
        state.ResumeTiming();
        // The finger lands somewhere inside the frame before the next one takes it in.
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        const double landed = gameTime - dt * (double(seed >> 11) / double(1ull << 53));
        e.input().touchDown(0, {s.x, s.y});
        int frames = 0;
        double playedAt = -1;
        while (frames < 30) {
            frame();
            ++frames;
            if (playedAt < 0 && som->isPlaying()) playedAt = gameTime - dt;
            if (playedAt >= 0) {
                while (audioTime < gameTime + dt && bridge.audibleSince() == 0) {
                    bridge.renderBuffer(out.data(), AudioDevice::kBufferFrames);
                    audioTime += buffer;
                }
                if (bridge.audibleSince() != 0) break;
            }
        }
        if (bridge.audibleSince() == 0) {
            state.SkipWithError("the note was never heard");
            break;
        }
        const double heard = audioTime - buffer;  // the start of the buffer that carries it
        const double ms = (heard - landed) * 1000;
        sumMs += ms;
        worstMs = std::max(worstMs, ms);
        sumFrames += frames;
        worstAfterPlay = std::max(worstAfterPlay, (heard - playedAt) / buffer);
        ++n;
    }
    if (n > 0) {
        state.counters["latency_ms"] = sumMs / double(n);
        state.counters["latency_ms_max"] = worstMs;
        state.counters["frames_to_note"] = sumFrames / double(n);
        // Buffers from the frame that started the note to the buffer that plays it: the goal is 1.
        state.counters["buffers_after_play_max"] = worstAfterPlay;
    }
}
BENCHMARK(BM_KeyboardFingerToFirstSample)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
