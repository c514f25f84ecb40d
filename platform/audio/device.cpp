#include "platform/audio/device.h"

#include <SDL.h>

#include <cstring>

namespace eng {

// ---- MixerBridge ----------------------------------------------------------------------

MixerBridge::~MixerBridge() { detach(); }

void MixerBridge::attach(Mixer& mixer) {
    detach();
    auto copy = std::make_unique<Mixer>(mixer.maxVoices());
    copy->copyStateFrom(mixer);
    audio_ = std::move(copy);
    ring_.clear();
    backlog_.clear();
    backlog_.reserve(256);
    buffers_.store(0);
    audibleSince_.store(0);
    main_ = &mixer;
    mixer.setListener(this);
}

void MixerBridge::detach() {
    if (main_ && main_->listener() == this) main_->setListener(nullptr);
    main_ = nullptr;
    ring_.clear();
    backlog_.clear();
}

bool MixerBridge::flushBacklog() {
    std::size_t sent = 0;
    while (sent < backlog_.size() && ring_.push(backlog_[sent])) ++sent;
    if (sent > 0) backlog_.erase(backlog_.begin(), backlog_.begin() + std::ptrdiff_t(sent));
    return backlog_.empty();
}

void MixerBridge::onCommand(const MixerCommand& command) {
    // Order matters (create before play, play before stop): nothing jumps the backlog.
    if (!flushBacklog() || !ring_.push(command)) backlog_.push_back(command);
}

void MixerBridge::onAdvance() {
    if (!backlog_.empty()) flushBacklog();
}

void MixerBridge::onMixerDestroyed() {
    main_ = nullptr;
    backlog_.clear();
}

void MixerBridge::renderBuffer(float* out, int frames) {
    MixerCommand c;
    while (ring_.pop(c)) audio_->apply(c);
    audio_->render(out, frames);

    bool audible = false;
    const std::size_t count = std::size_t(frames > 0 ? frames : 0) * kAudioChannels;
    for (std::size_t i = 0; i < count && !audible; ++i) audible = out[i] != 0.f;
    const std::uint64_t n = buffers_.load(std::memory_order_relaxed) + 1;
    if (!audible)
        audibleSince_.store(0, std::memory_order_release);
    else if (audibleSince_.load(std::memory_order_relaxed) == 0)
        audibleSince_.store(n, std::memory_order_release);
    buffers_.store(n, std::memory_order_release);
}

// ---- AudioDevice ----------------------------------------------------------------------

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    constexpr int frameBytes = int(sizeof(float)) * kAudioChannels;
    const int frames = bytes / frameBytes;
    // SDL allocates the stream buffer, suitably aligned for the float format we asked for.
    device->bridge_.renderBuffer(reinterpret_cast<float*>(stream), frames);
    if (bytes > frames * frameBytes) std::memset(stream + frames * frameBytes, 0, std::size_t(bytes - frames * frameBytes));
}

bool AudioDevice::open(Mixer& mixer, std::string& error) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: cannot start SDL audio (") + SDL_GetError() + "); running silent";
        return false;
    }
    // The copy is taken before the device starts, so the callback never races the attach.
    bridge_.attach(mixer);
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = kAudioRate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(kAudioChannels);
    want.samples = Uint16(kBufferFrames);
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware wants, and the callback
    // always gets exactly this format and at most this many frames.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("audio: cannot open the sound device (") + SDL_GetError() + "); running silent";
        bridge_.detach();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished for good
    device_ = 0;
    bridge_.detach();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace eng
