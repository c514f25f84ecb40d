// Which clips hold their samples: those the scene on names, those playing, and a tune only
// while it is heard. Long clips are decoded in slices once a frame; a clip let go is freed once
// the audio thread is past it, and read again when its scene comes back or it plays.
#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace eng {

void Assets::track(AudioClip* clip) {
    if (!clip->decoder) return;
    decoding_.push_back(clip);
    if (clip->length() >= kLongClipSeconds) long_.push_back({clip, -1});
}

bool Assets::isLong(const AudioClip* clip) const {
    return std::any_of(long_.begin(), long_.end(), [&](const Held& h) { return h.clip == clip; });
}

void Assets::makeResident(const AudioClip* clip) {
    if (!clip) return;
    // Being read again on a worker since its scene was entered: wait for it.
    for (auto r = refilling_.begin(); r != refilling_.end(); ++r)
        if ((*r)->clip == clip) {
            auto mine = std::move(*r);
            refilling_.erase(r);
            finishRefill(*mine);
            break;
        }
    // Still being read ahead (asked for before its file is done): wait for it.
    for (auto r = reading_.begin(); r != reading_.end(); ++r)
        if ((*r)->clip == clip) {
            auto mine = std::move(*r);
            reading_.erase(r);
            finishReading(*mine, nullptr);
            break;
        }
    if (!letting_.empty())
        letting_.erase(std::remove_if(letting_.begin(), letting_.end(), [&](const Letting& l) { return l.clip == clip; }),
                       letting_.end());
    if (clip->frames() > 0) return;
    auto it = clips_.find(clip->path);
    if (it == clips_.end() || it->second.value.get() != clip) return;  // made in memory, not ours
    std::string e;
    auto fresh = loadAudioClip(it->second.file, clip->path, e);
    if (!fresh) {
        reportError("sound clip \"" + clip->path + "\": " + e);
        return;
    }
    fill(*it->second.value, *fresh);
}

void Assets::fill(AudioClip& clip, AudioClip& read) {
    clip.samples = std::move(read.samples);
    clip.ready = read.ready;
    clip.decoder = std::move(read.decoder);
    track(&clip);
}

void Assets::completeClip(const AudioClip* clip) {
    makeResident(clip);
    auto it = std::find(decoding_.begin(), decoding_.end(), clip);
    if (it == decoding_.end()) return;
    while (decodeMore(**it, kAudioRate)) {
    }
    decoding_.erase(it);
}

void Assets::freeClip(AudioClip& clip) {
    ClipSamples().swap(clip.samples);
    clip.decoder.reset();
    clip.ready.frames.store(-1);
    decoding_.erase(std::remove(decoding_.begin(), decoding_.end(), &clip), decoding_.end());
    long_.erase(std::remove_if(long_.begin(), long_.end(), [&](const Held& h) { return h.clip == &clip; }), long_.end());
}

std::vector<const Prototype*> Assets::withTemplates(const ScenePrototype& scene) const {
    std::vector<const Prototype*> todo{&scene}, seen;
    while (!todo.empty()) {
        const Prototype* p = todo.back();
        todo.pop_back();
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        todo.insert(todo.end(), p->templates.begin(), p->templates.end());
    }
    return seen;
}

std::vector<const AudioClip*> Assets::sceneClips(const ScenePrototype& scene) const {
    return namedIn(scene, &Prototype::clips);
}

void Assets::enterScene(const ScenePrototype& scene) {
    finishRefills(false);  // the last scene's, held now, so that they can be let go below
    const auto wanted = sceneClips(scene);
    letGoAllBut(wanted, {});
    for (const AudioClip* c : wanted)
        if (!(soundsReadOnEntry_ && startRefill(c))) makeResident(c);
    keepPicturesFor(scene);
    pump();
}

bool Assets::startRefill(const AudioClip* clip) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)clip;
    return false;  // no threads in this browser build: read at once
#else
    if (!clip || clip->frames() > 0) return false;
    auto it = clips_.find(clip->path);
    if (it == clips_.end() || it->second.value.get() != clip) return false;
    for (auto& r : reading_)
        if (r->clip == clip) return false;
    for (auto& r : refilling_)
        if (r->clip == clip) return true;
    auto r = std::make_unique<ClipRead>();
    r->clip = it->second.value.get();
    // The worker holds only its own record and copies of the names, never the clip.
    try {
        r->worker = std::thread([r = r.get(), file = it->second.file, path = clip->path] {
            r->result = loadAudioClip(file, path, r->error);
            r->done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;  // no thread to be had: read at once
    }
    refilling_.push_back(std::move(r));
    return true;
#endif
}

void Assets::finishRefill(ClipRead& r) {
    if (r.worker.joinable()) r.worker.join();
    if (r.clip->frames() > 0) return;  // read meanwhile some other way
    if (r.result) return fill(*r.clip, *r.result);
    reportError("sound clip \"" + r.clip->path + "\": " + r.error);  // as makeResident words it
}

void Assets::finishRefills(bool onlyDone) {
    for (std::size_t i = 0; i < refilling_.size();) {
        if (onlyDone && !refilling_[i]->done.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        auto r = std::move(refilling_[i]);
        refilling_.erase(refilling_.begin() + std::ptrdiff_t(i));
        finishRefill(*r);
    }
}

void Assets::letGoAllBut(const std::vector<const AudioClip*>& wanted, const std::vector<const AudioClip*>& among) {
    Mixer& mixer = engine_.audio().mixer();
    std::vector<AudioClip*> going;
    for (auto& [path, slot] : clips_) {
        AudioClip* c = slot.value.get();
        if (!c || c->frames() == 0) continue;
        if (!among.empty() && std::find(among.begin(), among.end(), c) == among.end()) continue;
        if (std::find(wanted.begin(), wanted.end(), c) != wanted.end() || mixer.isPlayingClip(c)) continue;
        if (std::none_of(letting_.begin(), letting_.end(), [&](const Letting& l) { return l.clip == c; }))
            going.push_back(c);
    }
    letGo(going);
}

void Assets::letGo(const std::vector<AudioClip*>& going) {
    if (going.empty()) return;
    Mixer& mixer = engine_.audio().mixer();
    // A voice that ended here by frame time may still be mixing its last buffers on the audio
    // thread, whose clock runs apart: a stop sent to every voice that last played the clip
    // ends it there too, and the clip goes once the audio thread has taken the stops.
    for (VoiceId v = 0; v < mixer.maxVoices(); ++v)
        if (mixer.isVoice(v) && std::find(going.begin(), going.end(), mixer.clip(v)) != going.end()) mixer.stop(v);
    const std::uint64_t mark = engine_.audio().audioMark();
    for (AudioClip* c : going) letting_.push_back({c, mark});
}

void Assets::pump() {
    if (!refilling_.empty()) finishRefills(true);
    if (!enteringPictures_.empty()) letGoPicturesNotDrawn();
    AudioSystem& audio = engine_.audio();
    // A clip that plays gets a tenth of a second a frame, six times as fast as it is heard;
    // the others share half a second a frame (about 1 ms), in the order they were loaded.
    constexpr int kPlaying = kAudioRate / 10;
    int shared = kAudioRate / 2;
    for (std::size_t i = 0; i < decoding_.size();) {
        AudioClip& c = *decoding_[i];
        bool more = true;
        if (audio.mixer().isPlayingClip(&c)) {
            more = decodeMore(c, kPlaying);
        } else if (shared > 0 && !isLong(&c)) {
            const std::int64_t before = c.readyFrames();
            more = decodeMore(c, shared);
            shared -= int(c.readyFrames() - before);
        }
        if (more) ++i;
        else decoding_.erase(decoding_.begin() + std::ptrdiff_t(i));
    }
    const std::int64_t now = audio.mixer().clockFrames();
    std::vector<AudioClip*> silent;
    for (Held& h : long_) {
        if (audio.mixer().isPlayingClip(h.clip)) h.silentSince = -1;
        else if (h.silentSince < 0) h.silentSince = now;
        else if (double(now - h.silentSince) >= kLongClipKeptSeconds * kAudioRate &&
                 std::none_of(letting_.begin(), letting_.end(), [&](const Letting& l) { return l.clip == h.clip; }))
            silent.push_back(h.clip);
    }
    letGo(silent);
    for (std::size_t i = 0; i < letting_.size();) {
        Letting& l = letting_[i];
        if (l.mark == AudioSystem::kNoMark) l.mark = audio.audioMark();
        if (audio.mixer().isPlayingClip(l.clip)) {
            letting_.erase(letting_.begin() + std::ptrdiff_t(i));  // played again meanwhile: kept
        } else if (audio.audioPast(l.mark)) {
            freeClip(*l.clip);
            letting_.erase(letting_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
}

int Assets::residentClips() const {
    int n = 0;
    for (auto& [path, slot] : clips_)
        if (slot.value && slot.value->frames() > 0) ++n;
    return n;
}

}  // namespace eng
