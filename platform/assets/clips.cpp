// Sound clips by path: read when first named, or, at start-up, read on a worker thread while
// the file that names them is parsed, its faults then worded as if read at once.
#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/audio/clip.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace eng {

namespace fs = std::filesystem;

Assets::ClipRead::~ClipRead() {
    if (worker.joinable()) worker.join();
}

const AudioClip* Assets::clip(const std::string& path, std::string& error) { return clip(path, error, nullptr); }

const AudioClip* Assets::clip(const std::string& path, std::string& error, const LoadContext& namedBy) {
    return clip(path, error, &namedBy);
}

const AudioClip* Assets::clip(const std::string& path, std::string& error, const LoadContext* namedBy) {
    auto it = clips_.find(path);
    if (it == clips_.end()) {
        Slot<AudioClip> slot;
        if (!validPath(path)) {
            slot.error = "sound clip \"" + path + "\": not a valid resource path";
        } else {
            std::string wav = fileFor("", path, ".wav"), ogg = fileFor("", path, ".ogg");
            // The build makes Ogg; a WAV is taken where there is no Ogg (content made by hand).
            // error_code forms: a link loop at either name is a fault of that clip, not an exception.
            std::error_code ec;
            std::string file = (!fs::exists(ogg, ec) && fs::exists(wav, ec)) ? wav : ogg;
            std::string e;
            slot.file = file;
            if (decodeAhead_ && !parsing_.empty() && namedBy && readAhead(slot, path, *namedBy)) {
                AudioClip* c = slot.value.get();
                clips_.emplace(path, std::move(slot));
                parsing_.back()->clips.push_back(c);
                return c;
            }
            slot.value = loadAudioClip(file, path, e);
            if (!slot.value) slot.error = "sound clip \"" + path + "\": " + e;
            else track(slot.value.get());
        }
        it = clips_.emplace(path, std::move(slot)).first;
    }
    error = it->second.error;
    AudioClip* c = it->second.value.get();
    if (c) {
        makeResident(c);
        if (!parsing_.empty()) parsing_.back()->clips.push_back(c);
    }
    return c;
}

const AudioClip* Assets::clip(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end() && it->second.value) {
        makeResident(it->second.value.get());
        return it->second.value.get();
    }
    std::string e;
    const AudioClip* c = clip(std::string(path), e);
    if (!c) reportError(e);
    return c;
}

bool Assets::readAhead(Slot<AudioClip>& slot, const std::string& path, const LoadContext& namedBy) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)slot, (void)path, (void)namedBy;
    return false;  // no threads in this browser build: read at once
#else
    auto clip = std::make_unique<AudioClip>();
    clip->path = path;
    clip->name = clipNameFromPath(path);
    auto r = std::make_unique<ClipRead>();
    r->clip = clip.get();
    r->where = namedBy.file() + ": " + namedBy.place();  // as LoadContext::error words it
    // The worker holds only its own record and copies of the names, never the clip.
    try {
        r->worker = std::thread([r = r.get(), file = slot.file, path] { r->result = loadAudioClip(file, path, r->error); });
    } catch (const std::system_error&) {
        return false;  // no thread to be had: read at once
    }
    slot.value = std::move(clip);
    reading_.push_back(std::move(r));
    return true;
#endif
}

void Assets::finishReading(ClipRead& r, std::vector<std::string>* errors) {
    if (r.worker.joinable()) r.worker.join();
    auto it = clips_.find(r.clip->path);
    if (it == clips_.end() || it->second.value.get() != r.clip) return;
    if (r.result) return fill(*r.clip, *r.result);
    // As if read at once: no clip under the name, the error the file's. The object stays, silent,
    // for the fields that already point at it.
    it->second.error = "sound clip \"" + r.clip->path + "\": " + r.error;
    unread_.push_back(std::move(it->second.value));
    const std::string e = r.where + ": " + it->second.error;
    if (errors) errors->push_back(e);
    else reportError(e);
}

void Assets::finishReading(std::vector<std::string>& errors) {
    auto all = std::move(reading_);
    reading_.clear();
    for (auto& r : all) finishReading(*r, &errors);
}

}  // namespace eng
