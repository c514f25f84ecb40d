/*
 * Loads game content by name and keeps it: sprites, sound clips, state machines, templates, scenes
 * and configs. A lookup goes to a map of slots first; a miss checks the name, reads the file and
 * stores either the value or its errors, so a failed load is not retried. Scene and template files
 * become prototypes, built through a LoadContext that collects errors with their place and
 * resolves object references at the end. Clips have a longer life: their objects stay, while
 * enterScene and pump decide when their samples are read, decoded and freed.
 */
#include "platform/assets/assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip.h"
#include "platform/core/json_text.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/scene/engine.h"

namespace eng {

namespace fs = std::filesystem;

Assets& LoadContext::assets() { return engine_.assets(); }

Assets::Assets(Engine& engine, std::string folder) : engine_(engine), folder_(std::move(folder)) {}
Assets::~Assets() = default;

// Destroying a std::thread that is still joinable ends the program. The worker also writes into
// this record, so the record has to wait for it.
Assets::ClipRead::~ClipRead() {
    if (worker.joinable()) worker.join();
}

// Accepts relative names made of letters, digits, '_', '-', '.', ' ' and '/'. "ui/icon.2" passes;
// "/ui", "ui/", "ui//icon" and "ui/../icon" do not. Since no part may be "..", a name that passes
// cannot climb out of the content folder. Callers test a name here before they open its file.
bool Assets::validPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == ' ' || c == '/';
        if (!ok) return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string Assets::fileFor(const std::string& dir, const std::string& name, const char* ext) const {
    fs::path p(folder_);
    if (!dir.empty()) p /= dir;
    // The extension is joined to the name as text: "icon.2" becomes "icon.2.png", where replacing
    // the extension would have lost the ".2".
    return (p / (name + ext)).string();
}

// On failure `out` keeps its former value and `error` names the file. Only parse errors are turned
// into a message; any other exception passes through.
bool Assets::readJson(const std::string& file, nlohmann::json& out, std::string& error) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": missing (cannot be opened)";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = parseJson(ss.str());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is the offset of the fault; give a line number, as an editor shows it.
        std::string text = ss.str();
        std::size_t upTo = std::min<std::size_t>(e.byte, text.size());
        int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(upTo), '\n'));
        error = file + ": line " + std::to_string(line) + ": broken JSON: " + e.what();
        return false;
    }
    return true;
}

// --- sprites and clips ------------------------------------------------------------------------

const Image* Assets::sprite(const std::string& path, std::string& error) {
    // A failed sprite keeps its slot with a null value and its error, so later requests get the
    // same message without touching the disk. `error` is overwritten on each call, and is empty
    // after a success.
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        Slot<Image> slot;
        if (!validPath(path)) {
            slot.error = "sprite \"" + path + "\": not a valid resource path";
        } else {
            std::string e;
            // Only its header now; the pixels are decoded when it is first drawn, so pictures
            // a scene names but never shows (other mouths, other icons) cost nothing.
            slot.value = probeImage(fileFor("", path, ".png"), path, e);
            if (!slot.value) slot.error = "sprite \"" + path + "\": " + e;
            else if (decodeAhead_) decodeAhead(*slot.value);
        }
        it = sprites_.emplace(path, std::move(slot)).first;
    }
    error = it->second.error;
    return it->second.value.get();
}

// The switch also governs whether clips may be read on worker threads. Turning it off drops the
// pixels decoded in advance for sprites already held, but keeps the sprites themselves.
void Assets::setDecodeAhead(bool on) {
    decodeAhead_ = on;
    if (!on)
        for (auto& [path, slot] : sprites_)
            if (slot.value) dropDecodedAhead(*slot.value);
}

// The form for running code: a sprite already held is found without building a string, and a
// failure is reported here instead of handed back. A missing sprite is reported again on each
// request.
const Image* Assets::sprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end() && it->second.value) return it->second.value.get();
    std::string e;
    const Image* img = sprite(std::string(path), e);
    if (!img) reportError(e);
    return img;
}

const AudioClip* Assets::clip(const std::string& path, std::string& error) { return clip(path, error, nullptr); }

const AudioClip* Assets::clip(const std::string& path, std::string& error, const LoadContext& namedBy) {
    return clip(path, error, &namedBy);
}

// The other path-and-error overloads end here. A null `namedBy` means that no file being parsed
// names the clip, so it must be read before returning. Clips named during a parse are noted on the
// innermost prototype, from which sceneClips later learns what a scene needs.
const AudioClip* Assets::clip(const std::string& path, std::string& error, const LoadContext* namedBy) {
    auto it = clips_.find(path);
    if (it == clips_.end()) {
        Slot<AudioClip> slot;
        if (!validPath(path)) {
            slot.error = "sound clip \"" + path + "\": not a valid resource path";
        } else {
            std::string wav = fileFor("", path, ".wav"), ogg = fileFor("", path, ".ogg");
            // The build makes Ogg; a WAV is taken where there is no Ogg (content made by hand).
            std::string file = (!fs::exists(ogg) && fs::exists(wav)) ? wav : ogg;
            std::string e;
            slot.file = file;
            // Reading ahead needs an open parse, since it is the end of the outermost parse that
            // collects the results and their errors. When readAhead returns false, the slot still
            // has no value and the code below reads the file at once.
            if (decodeAhead_ && !parsing_.empty() && namedBy && readAhead(slot, path, *namedBy)) {
                // The pointer is taken before the slot moves into the map; the move hands over
                // ownership but leaves the clip at its address. `error` is not set on this path: a
                // failure shows only when the read is finished.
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
        // A clip that is known may have had its samples freed since, so it is made resident again
        // before it is handed out.
        makeResident(c);
        if (!parsing_.empty()) parsing_.back()->clips.push_back(c);
    }
    return c;
}

// Creates an empty clip that fields can point at immediately and starts a thread to decode the
// file into a separate object. finishReading later moves the result into the empty clip on the
// calling thread. Nothing is stored until the thread has started, so a false return leaves the
// slot's value and the list of reads as they were.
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

// Waits for the worker, then moves its result into the waiting clip or records the failure. With
// an error list the message goes there, so the file being parsed fails; without one it is reported
// directly. The worker must be joined before `result` or `error` is looked at, as it writes both.
void Assets::finishReading(ClipRead& r, std::vector<std::string>* errors) {
    if (r.worker.joinable()) r.worker.join();
    auto it = clips_.find(r.clip->path);
    // The slot must still own the very clip this read was started for; otherwise the result is
    // dropped.
    if (it == clips_.end() || it->second.value.get() != r.clip) return;
    if (r.result) return fill(*r.clip, *r.result);
    // As if read at once: no clip under the name, the error the file's. The object stays, silent,
    // for the fields that already point at it.
    it->second.error = "sound clip \"" + r.clip->path + "\": " + r.error;
    // Moving the clip out empties the slot, so later lookups return null with the stored error,
    // while unread_ keeps the object alive for pointers already given out.
    unread_.push_back(std::move(it->second.value));
    const std::string e = r.where + ": " + it->second.error;
    if (errors) errors->push_back(e);
    else reportError(e);
}

void Assets::finishReading(std::vector<std::string>& errors) {
    // The list is taken over whole before any read is finished, so reading_ is already empty while
    // its entries are worked through. Errors come out in the order in which the clips were named.
    auto all = std::move(reading_);
    reading_.clear();
    for (auto& r : all) finishReading(*r, &errors);
}

// A clip without a decoder has nothing left to decode and needs no tracking. One with a decoder
// joins the queue that pump works off, and if it is long also the list whose silence is timed; -1
// there means that no silence has been noted yet.
void Assets::track(AudioClip* clip) {
    if (!clip->decoder) return;
    decoding_.push_back(clip);
    if (clip->length() >= kLongClipSeconds) long_.push_back({clip, -1});
}

bool Assets::isLong(const AudioClip* clip) const {
    return std::any_of(long_.begin(), long_.end(), [&](const Held& h) { return h.clip == clip; });
}

// Ensures that a clip has its samples, or at least a started decode, in three steps: finish a read
// under way, withdraw a pending release, and read the file again if the samples are gone. The clip
// object is refilled in place, so pointers held by components stay good. A failed read is reported
// and leaves the clip silent.
void Assets::makeResident(const AudioClip* clip) {
    if (!clip) return;
    // Still being read ahead (asked for before its file is done): wait for it.
    for (auto r = reading_.begin(); r != reading_.end(); ++r)
        if ((*r)->clip == clip) {
            // The record is moved out before erase, which would destroy it, and the loop ends at
            // once because erase invalidates the iterator.
            auto mine = std::move(*r);
            reading_.erase(r);
            finishReading(*mine, nullptr);
            break;
        }
    // Without this, pump could free the samples of a clip that has just been asked for.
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

// Moves the decoded data into a clip that others already point at. track comes last because it
// looks at the decoder, which is only in place after the move.
void Assets::fill(AudioClip& clip, AudioClip& read) {
    clip.samples = std::move(read.samples);
    clip.ready = read.ready;
    clip.decoder = std::move(read.decoder);
    track(&clip);
}

// Decodes the rest of a clip in one go, a second of sound at a time, and takes it off the queue so
// that pump does not visit it again. The call blocks until the end is reached. A clip that is not
// queued is either complete or could not be read, and is left alone.
void Assets::completeClip(const AudioClip* clip) {
    makeResident(clip);
    auto it = std::find(decoding_.begin(), decoding_.end(), clip);
    if (it == decoding_.end()) return;
    while (decodeMore(**it, kAudioRate)) {
    }
    decoding_.erase(it);
}

// Frees the data but not the clip object, which makeResident can fill again later. Swapping with
// an empty container gives the memory back, where clear() could keep the capacity. The clip must
// also leave both lists, or pump would go on decoding a clip that no longer has a decoder.
// letting_ is left to the caller.
void Assets::freeClip(AudioClip& clip) {
    ClipSamples().swap(clip.samples);
    clip.decoder.reset();
    clip.ready.frames.store(-1);
    decoding_.erase(std::remove(decoding_.begin(), decoding_.end(), &clip), decoding_.end());
    long_.erase(std::remove_if(long_.begin(), long_.end(), [&](const Held& h) { return h.clip == &clip; }), long_.end());
}

// Collects the clips named by a scene and by the templates it refers to, directly or through other
// templates. `seen` keeps a shared template from being walked twice and ends the walk if
// references form a ring. Each clip is listed once.
std::vector<const AudioClip*> Assets::sceneClips(const ScenePrototype& scene) const {
    std::vector<const AudioClip*> out;
    std::vector<const Prototype*> todo{&scene}, seen;
    while (!todo.empty()) {
        const Prototype* p = todo.back();
        todo.pop_back();
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        for (const AudioClip* c : p->clips)
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        todo.insert(todo.end(), p->templates.begin(), p->templates.end());
    }
    return out;
}

// Swaps the resident clips for those of a new scene. Clips the scene does not name are let go
// unless they are playing, then the wanted ones are made resident, which also rescues any that
// were still waiting to be freed. The closing pump starts decoding at once instead of a frame
// later.
void Assets::enterScene(const ScenePrototype& scene) {
    const auto wanted = sceneClips(scene);
    Mixer& mixer = engine_.audio().mixer();
    std::vector<AudioClip*> going;
    for (auto& [path, slot] : clips_) {
        AudioClip* c = slot.value.get();
        if (!c || c->frames() == 0) continue;
        if (std::find(wanted.begin(), wanted.end(), c) != wanted.end() || mixer.isPlayingClip(c)) continue;
        // A clip already waiting keeps its entry; a second would stop its voices again and have it
        // freed twice.
        if (std::none_of(letting_.begin(), letting_.end(), [&](const Letting& l) { return l.clip == c; }))
            going.push_back(c);
    }
    letGo(going);
    for (const AudioClip* c : wanted) makeResident(c);
    pump();
}

// Starts a release; nothing is freed here. The clips wait in letting_ until pump sees that the
// audio thread has passed the mark, and playing or requesting one before then cancels its release.
void Assets::letGo(const std::vector<AudioClip*>& going) {
    if (going.empty()) return;
    Mixer& mixer = engine_.audio().mixer();
    // A voice that ended here by frame time may still be mixing its last buffers on the audio
    // thread, whose clock runs apart: a stop sent to every voice that last played the clip
    // ends it there too, and the clip goes once the audio thread has taken the stops.
    for (VoiceId v = 0; v < mixer.maxVoices(); ++v)
        if (mixer.isVoice(v) && std::find(going.begin(), going.end(), mixer.clip(v)) != going.end()) mixer.stop(v);
    // The mark has to be taken after the stops are sent. An earlier one could be passed while a
    // stop was still waiting, and the samples would be freed under a voice that is mixing them.
    const std::uint64_t mark = engine_.audio().audioMark();
    for (AudioClip* c : going) letting_.push_back({c, mark});
}

// The step that keeps sound memory moving: it decodes a little more of the queued clips, notes how
// long each long clip has been silent, and carries out releases whose mark has been passed.
// Decoding comes first, so a clip being heard gets its share before any housekeeping.
void Assets::pump() {
    AudioSystem& audio = engine_.audio();
    // A clip that plays gets a tenth of a second a frame, six times as fast as it is heard;
    // the others share half a second a frame (about 1 ms), in the order they were loaded.
    constexpr int kPlaying = kAudioRate / 10;
    // The budget shrinks by what was really decoded: a clip with 0.2 s left takes only that, and
    // the next one can use the remaining 0.3 s.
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
        // After an erase the next clip has moved to index i, so i must not advance.
        if (more) ++i;
        else decoding_.erase(decoding_.begin() + std::ptrdiff_t(i));
    }
    // Silence is counted in frames of the mixer's clock, so it follows the sound's own time and
    // not the number of calls to pump.
    const std::int64_t now = audio.mixer().clockFrames();
    std::vector<AudioClip*> silent;
    // Playing resets the count, the first silent pass stores the time, and a later one lets the
    // clip go once kLongClipKeptSeconds have gone by. The test against letting_ keeps a clip that
    // is already waiting from being let go on each following pass.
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
        // An entry that got no mark when it was let go asks again on each pass; the test against
        // the audio thread below needs a real one.
        if (l.mark == AudioSystem::kNoMark) l.mark = audio.audioMark();
        if (audio.mixer().isPlayingClip(l.clip)) {
            letting_.erase(letting_.begin() + std::ptrdiff_t(i));  // played again meanwhile: kept
        } else if (audio.audioPast(l.mark)) {
            // freeClip removes the clip from decoding_ and long_ but not from letting_, so index i
            // still points at this entry for the erase that follows.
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

// The form for running code: a known clip is made resident and returned without building a string,
// and a failure is reported instead of handed back.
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

// --- state machines ---------------------------------------------------------------------------

const AnimController* Assets::animController(const std::string& path, std::vector<std::string>& errors) {
    // The slot holds a list of errors because one file can have several faults. They are added to
    // the caller's list on each request, cached or not, so each scene that uses a broken state
    // machine reports it.
    auto it = anims_.find(path);
    if (it == anims_.end()) {
        Slot<AnimController> slot;
        std::string file = fileFor("anim", path, ".json");
        nlohmann::json j;
        std::string e;
        if (!validPath(path)) {
            slot.errors.push_back("state machine \"" + path + "\": not a valid resource path");
        } else if (!readJson(file, j, e)) {
            slot.errors.push_back("state machine \"" + path + "\": " + e);
        } else {
            LoadContext ctx(engine_, file);
            auto c = parseAnimController(j, ctx);
            // A state machine with any fault is dropped as a whole, so callers get a complete one
            // or null.
            if (ctx.ok()) {
                c->path = path;
                slot.value = std::move(c);
            }
            slot.errors = ctx.errors();
        }
        it = anims_.emplace(path, std::move(slot)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.value.get();
}

const AnimController* Assets::animController(const std::string& path) {
    std::vector<std::string> errors;
    const AnimController* c = animController(path, errors);
    for (auto& e : errors) reportError(e);
    return c;
}

// --- scenes and templates ---------------------------------------------------------------------

namespace {

constexpr int kMaxObjectDepth = 64;

const std::set<std::string> kObjectKeys = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                           "scale", "components", "children", "template", "overrides"};
// The object's own values, as a placement or an override sets them.
const char* const kValueKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

bool isValueKey(const std::string& k) {
    return std::find(std::begin(kValueKeys), std::end(kValueKeys), k) != std::end(kValueKeys);
}

// Reads the three transform values where present and leaves the others as they are. A plain number
// is a short form: rotation 90 means (0, 0, 90), and scale 2 means (2, 2, 1). A scale of two
// numbers also gets z = 1. ctx.push and ctx.pop must pair up, as they form the place shown in
// errors.
bool readTransformValues(const nlohmann::json& j, LoadContext& ctx, Transform& t) {
    bool ok = true;
    if (j.contains("position")) {
        ctx.push("position");
        FieldTraits<Vec3>::read(j["position"], ctx, [&](Vec3 v) { t.setLocalPosition(v); });
        ctx.pop();
    }
    if (j.contains("rotation")) {
        ctx.push("rotation");
        const auto& r = j["rotation"];
        float f = 0;
        if (r.is_number()) {
            if (readFloat(r, ctx, f)) t.setLocalEulerAngles({0, 0, f});
        }
        else FieldTraits<Vec3>::read(r, ctx, [&](Vec3 v) { t.setLocalEulerAngles(v); });
        ctx.pop();
    }
    if (j.contains("scale")) {
        ctx.push("scale");
        const auto& s = j["scale"];
        float f = 0;
        if (s.is_number()) {
            if (readFloat(s, ctx, f)) t.setLocalScale({f, f, 1});
        }
        else if (s.is_array() && s.size() == 2) FieldTraits<Vec2>::read(s, ctx, [&](Vec2 v) { t.setLocalScale({v.x, v.y, 1}); });
        else FieldTraits<Vec3>::read(s, ctx, [&](Vec3 v) { t.setLocalScale(v); });
        ctx.pop();
    }
    return ok;
}

// A key that is absent leaves the object's value alone. That lets the same function fill a new
// object, apply a placement's values over a template's root, and apply an override.
void readObjectHeader(const nlohmann::json& j, LoadContext& ctx, GameObject& go) {
    if (j.contains("name")) {
        ctx.push("name");
        FieldTraits<std::string>::read(j["name"], ctx, [&](std::string s) { go.setName(std::move(s)); });
        ctx.pop();
    }
    if (j.contains("tag")) {
        ctx.push("tag");
        FieldTraits<std::string>::read(j["tag"], ctx, [&](std::string s) { go.setTag(std::move(s)); });
        ctx.pop();
    }
    if (j.contains("layer")) {
        ctx.push("layer");
        FieldTraits<int>::read(j["layer"], ctx, [&](int l) { go.setLayer(l); });
        ctx.pop();
    }
    if (j.contains("active")) {
        ctx.push("active");
        FieldTraits<bool>::read(j["active"], ctx, [&](bool a) { go.setActive(a); });
        ctx.pop();
    }
    readTransformValues(j, ctx, go.transform());
}

std::string fieldList(const ClassInfo& cls) {
    std::string s;
    for (auto& f : cls.fields) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

// A component's fields as a file sets them: "enabled" and the class's registered fields.
void readComponentFields(const nlohmann::json& c, LoadContext& ctx, const ClassInfo& cls, Component& comp,
                         bool typeKey) {
    // In a component list "type" picks the class and is skipped here. In an override the class is
    // the key, `typeKey` is false, and a "type" inside is treated like any other field name. An
    // unknown field is an error that lists the valid ones, and the remaining fields are still
    // read.
    for (auto& [k, v] : c.items()) {
        if (typeKey && k == "type") continue;
        ctx.push(k);
        if (k == "enabled") {
            FieldTraits<bool>::read(v, ctx, [&comp](bool on) { comp.setEnabled(on); });
        } else if (const FieldInfo* f = cls.field(k)) {
            f->read(comp, v, ctx);
        } else {
            ctx.error(cls.name + " has no field \"" + k + "\" (its fields: " + fieldList(cls) + ")");
        }
        ctx.pop();
    }
}

// Transform is refused as if it were unknown: an object already has its own, set through position,
// rotation and scale.
const ClassInfo* componentClass(const std::string& type) {
    const ClassInfo* cls = Registry::instance().find(type);
    return cls && cls->type != std::type_index(typeid(Transform)) ? cls : nullptr;
}

// "arm/hand" gives two parts and an empty path gives one empty part. The result is never empty, so
// objectsAt may take its first element unchecked.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) return parts;
        start = slash + 1;
    }
}

// Every object of a placed template that an override's path names: from the root of a template
// of one object ("." is the root), or from the roots of a template of several.
std::vector<GameObject*> objectsAt(const std::vector<GameObject*>& roots, bool oneRoot, const std::string& path) {
    // Walks the tree one path part at a time and keeps all matches, not just the first. If two
    // children are named "arm" and each has a "hand", "arm/hand" yields two objects, which
    // applyOverrides rejects as ambiguous.
    std::vector<GameObject*> level;
    std::vector<std::string> parts;
    if (oneRoot) {
        level = roots;
        if (path != ".") parts = splitPath(path);
    } else {
        parts = splitPath(path);
        for (GameObject* r : roots)
            if (r->name() == parts.front()) level.push_back(r);
        // The first part has been used to choose among the roots; the loop below matches only
        // children.
        parts.erase(parts.begin());
    }
    for (auto& part : parts) {
        std::vector<GameObject*> next;
        for (GameObject* o : level)
            for (std::size_t i = 0; i < o->transform().childCount(); ++i)
                if (GameObject& c = o->transform().child(i)->gameObject(); c.name() == part) next.push_back(&c);
        level = std::move(next);
    }
    return level;
}

}  // namespace

// Takes the two forms of an object reference: {"template": "name"} for a template's root, or a
// path within the file being read. A value that is not an object must be a string, since the JSON
// library throws on get otherwise. Failure puts an error in the context and returns null.
GameObject* resolveObjectRef(const json& v, LoadContext& ctx) {
    if (v.is_object()) {
        if (v.size() != 1 || !v.contains("template") || !v["template"].is_string()) {
            ctx.error("expected an object path or {\"template\": \"name\"}");
            return nullptr;
        }
        std::string name = v["template"].get<std::string>();
        std::vector<std::string> errors;
        // Going through objectTemplate also records the template on the prototype being parsed, so
        // sceneClips finds the clips it needs.
        const GameObject* t = ctx.assets().objectTemplate(name, errors);
        if (!t) {
            ctx.error("template \"" + name + "\" cannot be loaded" + (errors.empty() ? "" : ": " + errors.front()));
            return nullptr;
        }
        return const_cast<GameObject*>(t);
    }
    std::string path = v.get<std::string>();
    GameObject* go = ctx.findByPath(path);
    if (!go) ctx.error("no object \"" + path + "\" in this file");
    return go;
}

// Builds a file's list of top-level objects. `j` must have an "objects" array, which callers
// establish with severalObjects: reading a missing key of a const JSON value is undefined.
void Assets::buildRoots(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, const char* what) {
    for (auto& [k, v] : j.items())
        if (k != "objects") ctx.error("unknown key \"" + k + "\" of " + what);
    ctx.push("objects");
    const auto& objs = j["objects"];
    for (std::size_t i = 0; i < objs.size(); ++i) {
        ctx.push(i);
        buildObject(objs[i], ctx, proto, nullptr);
        ctx.pop();
    }
    ctx.pop();
}

namespace {
bool severalObjects(const nlohmann::json& j) { return j.is_object() && j.contains("objects") && j["objects"].is_array(); }
}  // namespace

// Puts a template's objects into the file being built. The template file is read and built anew
// for each placement and not cloned from templates_, so the values and overrides set here touch
// this copy alone. The order is: build, resolve the template's own references, apply the
// placement's values, apply overrides, attach to the parent or the roots.
void Assets::placeTemplate(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, Transform* parent) {
    ctx.push("template");
    std::string name = j["template"].is_string() ? j["template"].get<std::string>() : std::string();
    nlohmann::json tj;
    std::string e;
    if (name.empty() || !validPath(name)) {
        ctx.error("expected a template name");
        ctx.pop();
        return;
    }
    // The list holds the templates now being loaded, outermost first. If A places B and B places
    // A, the second A is found here; without the test the recursion would not end.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), name) != loadingTemplates_.end()) {
        ctx.error("template \"" + name + "\" contains itself");
        ctx.pop();
        return;
    }
    std::string file = fileFor("templates", name, ".json");
    if (!readJson(file, tj, e)) {
        ctx.error("template \"" + name + "\": " + e);
        ctx.pop();
        return;
    }
    // The place "template" is closed here, so that the errors below are shown at the keys they
    // concern.
    ctx.pop();
    bool several = severalObjects(tj);
    for (auto& [k, v] : j.items()) {
        if (k == "components" || k == "children") {
            ctx.error("a template instance cannot add \"" + k + "\"");
        } else if (several && isValueKey(k)) {
            ctx.push(k);
            ctx.error("template \"" + name + "\" holds several objects, so it takes no \"" + k +
                      "\" of its own; set it on one of them through \"overrides\"");
            ctx.pop();
        }
    }
    // The template's own references name objects from its own roots.
    LoadContext inner(engine_, file);
    // The template's objects are gathered apart from `proto`, so that override paths are searched
    // in this placement only. Errors go to the inner context with the template's file name and are
    // copied to the outer one afterwards.
    Prototype sub;
    loadingTemplates_.push_back(name);
    LoadContext::Scope scope;
    inner.setScope(&scope);
    if (several) buildRoots(tj, inner, sub, "a template");
    else buildObject(tj, inner, sub, nullptr);
    loadingTemplates_.pop_back();
    // The roots are known only after building, so the scope is filled now, just before references
    // are looked up in it. This also has to come before the placement's name and overrides, which
    // may rename objects the template refers to by path.
    scope = sub.roots;
    inner.resolvePending();
    for (auto& err : inner.errors()) ctx.error(err);
    if (sub.roots.empty()) return;
    // Coming after the build, the placement's values replace the template's own. Overrides follow,
    // so one for "." has the last word on the root.
    if (!several) readObjectHeader(j, ctx, *sub.roots.front());
    if (j.contains("overrides")) applyOverrides(j["overrides"], ctx, name, sub.roots, !several);
    for (GameObject* root : sub.roots) {
        if (parent) root->transform().setParent(parent, false);
        else proto.roots.push_back(root);
    }
    // Ownership of the objects passes to the outer prototype; the root pointers handed over above
    // stay good, as only the owners move.
    for (auto& o : sub.all) proto.all.push_back(std::move(o));
}

// Works in two passes: the first finds and checks the target of each path, the second changes the
// objects. With one pass, renaming "arm" to "leg" could make a later path "arm/hand" find nothing.
// A bad path is reported and skipped, and the other overrides still apply.
void Assets::applyOverrides(const nlohmann::json& ov, LoadContext& ctx, const std::string& templateName,
                            const std::vector<GameObject*>& roots, bool oneRoot) {
    ctx.push("overrides");
    if (!ov.is_object()) {
        ctx.error(std::string("expected {\"OBJECT PATH\": {...}, ...}, got ") + jsonTypeName(ov));
        ctx.pop();
        return;
    }
    // Every path names an object as the template file has it, before any override renames one.
    std::vector<std::pair<std::string, GameObject*>> targets;
    for (auto& [path, v] : ov.items()) {
        ctx.push(path);
        std::vector<GameObject*> found = objectsAt(roots, oneRoot, path);
        if (found.empty()) {
            std::string hint = oneRoot ? " (paths start below its root; \".\" is the root)"
                                       : " (paths start with the name of one of its roots)";
            ctx.error("no object \"" + path + "\" in template \"" + templateName + "\"" + hint);
        } else if (found.size() > 1) {
            ctx.error("\"" + path + "\" names " + std::to_string(found.size()) + " objects in template \"" +
                      templateName + "\"; an override needs exactly one");
        } else if (!v.is_object()) {
            ctx.error(std::string("expected the values and components to set {...}, got ") + jsonTypeName(v));
        } else {
            targets.emplace_back(path, found.front());
        }
        ctx.pop();
    }
    for (auto& [path, go] : targets) {
        ctx.push(path);
        overrideObject(ov[path], ctx, path, *go);
        ctx.pop();
    }
    ctx.pop();
}

void Assets::overrideObject(const nlohmann::json& v, LoadContext& ctx, const std::string& path, GameObject& go) {
    // A reference set here names objects of the placing file; "." is the overridden object.
    GameObject* savedSelf = ctx.self();
    ctx.setSelf(&go);
    // This loop handles component fields and rejects what an override may not add. The object's
    // own values are passed over and read by readObjectHeader at the end, which in turn ignores
    // the other keys.
    for (auto& [key, val] : v.items()) {
        if (isValueKey(key)) continue;
        ctx.push(key);
        if (key == "components" || key == "children" || key == "template" || key == "overrides") {
            ctx.error("an override cannot add \"" + key + "\"");
        } else if (!val.is_object()) {
            ctx.error("unknown key \"" + key + "\" of an override (it sets name, tag, layer, active, position, "
                      "rotation, scale, or a component's fields by its type: {\"SpriteRenderer\": {...}})");
        } else {
            // "Type" is the object's first component of that class, "Type#2" its second.
            std::string type = key;
            std::size_t nth = 1;
            bool numbered = true;
            if (std::size_t hash = key.find('#'); hash != std::string::npos) {
                type = key.substr(0, hash);
                std::string n = key.substr(hash + 1);
                // Fewer than four digits keeps stoi within range, so "#999" is the highest number
                // taken. "#2" gives nth = 2, while "#", "#0" and "#x" are errors.
                numbered = !n.empty() && n.size() < 4 && std::all_of(n.begin(), n.end(), ::isdigit) && std::stoi(n) >= 1;
                if (numbered) nth = static_cast<std::size_t>(std::stoi(n));
            }
            const ClassInfo* cls = numbered ? componentClass(type) : nullptr;
            Component* comp = nullptr;
            std::size_t count = 0;
            // The exact class must match, so a component of a derived class is not counted. If
            // there are too few, `count` ends as the number present and tells the two messages
            // apart: asking for "#3" where there are two says "only 2".
            for (std::size_t i = 0; cls && i < go.components().size(); ++i) {
                Component& c = *go.components()[i];
                if (std::type_index(typeid(c)) == cls->type && ++count == nth) comp = &c;
            }
            if (!numbered) {
                ctx.error("expected a component type, or TYPE#N for its Nth component of that type (N from 1)");
            } else if (!cls) {
                ctx.error("unknown class \"" + type + "\"");
            } else if (!comp) {
                ctx.error("object \"" + path + "\" has " +
                          (count == 0 ? std::string("no ") + type : "only " + std::to_string(count) + " " + type));
            } else {
                readComponentFields(val, ctx, *cls, *comp, false);
            }
        }
        ctx.pop();
    }
    readObjectHeader(v, ctx, go);
    ctx.setSelf(savedSelf);
}

// Builds one object and, by recursion, its children. A "template" key hands the whole entry to
// placeTemplate instead. Faults are collected in the context and building goes on where it can, so
// one run shows as many of a file's errors as possible; parsePrototype then discards the result.
void Assets::buildObject(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, Transform* parent) {
    if (!j.is_object()) {
        ctx.error(std::string("expected an object, got ") + jsonTypeName(j));
        return;
    }
    // Building, cloning and destroying walk the tree one call per level: a file nested deeper
    // than any scene needs would run out of stack.
    int depth = 0;
    // The depth is counted up the parents: a top-level object has 0, and one with 64 ancestors is
    // refused.
    for (Transform* t = parent; t; t = t->parent()) ++depth;
    if (depth >= kMaxObjectDepth) {
        ctx.error("objects nested more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        return;
    }
    for (auto& [k, v] : j.items())
        if (!kObjectKeys.count(k)) ctx.error("unknown key \"" + k + "\" of an object");

    if (j.contains("template")) return placeTemplate(j, ctx, proto, parent);
    if (j.contains("overrides")) {
        ctx.push("overrides");
        ctx.error("only a placed template takes \"overrides\"");
        ctx.pop();
    }

    // proto.all owns the object, while proto.roots and the parent link only point at it. Its
    // address stays the same when the owning pointer is moved.
    auto owned = std::make_unique<GameObject>(&engine_, "GameObject");
    GameObject* go = owned.get();
    proto.all.push_back(std::move(owned));
    if (parent) go->transform().setParent(parent, false);
    else proto.roots.push_back(go);
    readObjectHeader(j, ctx, *go);
    // The current object is what "." in a reference means. Building children changes it, so the
    // former one is saved here and put back at the end.
    GameObject* savedSelf = ctx.self();
    ctx.setSelf(go);

    if (j.contains("components")) {
        ctx.push("components");
        const auto& comps = j["components"];
        if (!comps.is_array()) ctx.error(std::string("expected a list of components, got ") + jsonTypeName(comps));
        // The array test is repeated in the loop condition, so a value of the wrong type gives one
        // error and the rest of the object is still read.
        for (std::size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
            ctx.push(i);
            const auto& c = comps[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                ctx.error("expected a component {\"type\": \"ClassName\", ...}");
                ctx.pop();
                continue;
            }
            std::string type = c["type"].get<std::string>();
            const ClassInfo* cls = componentClass(type);
            if (!cls) {
                ctx.push("type");
                ctx.error("unknown class \"" + type + "\"");
                // Two levels are open here, "type" and the component's index, and both must be
                // closed before the next component.
                ctx.pop();
                ctx.pop();
                continue;
            }
            readComponentFields(c, ctx, *cls, *go->addComponent(*cls), true);
            ctx.pop();
        }
        ctx.pop();
    }
    if (j.contains("children")) {
        ctx.push("children");
        const auto& kids = j["children"];
        if (!kids.is_array()) ctx.error(std::string("expected a list of objects, got ") + jsonTypeName(kids));
        for (std::size_t i = 0; kids.is_array() && i < kids.size(); ++i) {
            ctx.push(i);
            buildObject(kids[i], ctx, proto, &go->transform());
            ctx.pop();
        }
        ctx.pop();
    }
    ctx.setSelf(savedSelf);
}

// Turns a parsed scene or template file into a prototype, or returns null with the reasons in
// `errors`. It can be entered again while it runs, when a reference in the file loads a further
// template, so parsing_ is a stack with the innermost file on top.
std::unique_ptr<Prototype> Assets::parsePrototype(const nlohmann::json& j, const std::string& file, bool isTemplate,
                                                  std::vector<std::string>& errors) {
    auto proto = std::make_unique<Prototype>();
    proto->file = file;
    parsing_.push_back(proto.get());
    // The destructor pops the stack on each way out, including an exception; a leftover entry
    // would point at a destroyed prototype.
    struct Done {
        std::vector<Prototype*>& stack;
        ~Done() { stack.pop_back(); }
    } done{parsing_};
    LoadContext ctx(engine_, file);
    ctx.setScope(&proto->roots);
    if (isTemplate && severalObjects(j)) {
        buildRoots(j, ctx, *proto, "a template");
    } else if (isTemplate) {
        buildObject(j, ctx, *proto, nullptr);
    } else if (!severalObjects(j)) {
        ctx.error("expected a scene {\"objects\": [...]}");
    } else {
        buildRoots(j, ctx, *proto, "a scene");
    }
    // References wait until the whole tree is built, because a path may name an object that comes
    // later in the file.
    ctx.resolvePending();
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    bool ok = ctx.ok();
    // Inner files leave their reads running, so clips of a scene and of its templates load side by
    // side. The outermost file waits for them all and fails if one cannot be read.
    if (parsing_.size() == 1 && !reading_.empty()) {  // the outermost file: its clips are all read now
        const std::size_t before = errors.size();
        finishReading(errors);
        ok = ok && errors.size() == before;
    }
    if (!ok) return nullptr;
    return proto;
}

// Returns the cached prototype of a template, parsing it on first use. Templates of several
// objects are accepted here; objectTemplate is where only one root is allowed.
const Prototype* Assets::templatePrototype(const std::string& path, std::vector<std::string>& errors) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Slot<Prototype> slot;
        std::string file = fileFor("templates", path, ".json");
        nlohmann::json j;
        std::string e;
        if (!validPath(path)) {
            slot.errors.push_back("template \"" + path + "\": not a valid resource path");
        } else if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), path) != loadingTemplates_.end()) {
            errors.push_back("template \"" + path + "\" refers to itself while loading");
            return nullptr;  // not cached: the outer load decides
        } else if (!readJson(file, j, e)) {
            slot.errors.push_back("template \"" + path + "\": " + e);
        } else {
            // placeTemplate uses the same list, so a ring is caught whether templates refer to
            // each other, place each other, or mix the two.
            loadingTemplates_.push_back(path);
            slot.value = parsePrototype(j, file, true, slot.errors);
            loadingTemplates_.pop_back();
        }
        // The slot is added only after parsing, which may itself have added other templates to the
        // map.
        it = templates_.emplace(path, std::move(slot)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.value.get();
}

const GameObject* Assets::objectTemplate(const std::string& path, std::vector<std::string>& errors) {
    const Prototype* p = templatePrototype(path, errors);
    // Noted before the number of roots is checked. The innermost file being parsed gets the entry,
    // which sceneClips follows later.
    if (p && !parsing_.empty()) parsing_.back()->templates.push_back(p);
    if (!p || p->roots.empty()) return nullptr;
    if (p->roots.size() > 1) {
        // Behaviours clone one object; a template of several is only placed in files.
        errors.push_back("template \"" + path + "\" holds several objects (" + std::to_string(p->roots.size()) +
                         "); only a template of one object can be cloned");
        return nullptr;
    }
    return p->roots.front();
}

// Only a held template with exactly one root takes the short way. Anything else goes through the
// full lookup, so its errors are reported each time.
const GameObject* Assets::objectTemplate(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end() && it->second.value && it->second.value->roots.size() == 1)
        return it->second.value->roots.front();
    std::vector<std::string> errors;
    const GameObject* t = objectTemplate(std::string(path), errors);
    for (auto& e : errors) reportError(e);
    return t;
}

// Works like templatePrototype, with a cache of its own. The check for rings is not needed at this
// level, as files place and refer to templates, not scenes.
const ScenePrototype* Assets::scene(const std::string& name, std::vector<std::string>& errors) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        Slot<Prototype> slot;
        std::string file = fileFor("scenes", name, ".json");
        nlohmann::json j;
        std::string e;
        if (!validPath(name)) {
            slot.errors.push_back("scene \"" + name + "\": not a valid scene name");
        } else if (!readJson(file, j, e)) {
            slot.errors.push_back("scene \"" + name + "\": " + e);
        } else {
            slot.value = parsePrototype(j, file, false, slot.errors);
        }
        it = scenes_.emplace(name, std::move(slot)).first;
    }
    errors.insert(errors.end(), it->second.errors.begin(), it->second.errors.end());
    return it->second.value.get();
}

const ScenePrototype* Assets::scene(const std::string& name) {
    std::vector<std::string> errors;
    const ScenePrototype* s = scene(name, errors);
    for (auto& e : errors) reportError(e);
    return s;
}

// Always returns a value: a config that cannot be read is reported, then stored as JSON null, so
// the report comes once and later requests get the null. Callers must expect it.
const nlohmann::json& Assets::config(const std::string& name) {
    auto it = configs_.find(name);
    if (it == configs_.end()) {
        nlohmann::json j;
        std::string e;
        if (!validPath(name) || !readJson(fileFor("config", name, ".json"), j, e)) {
            reportError("config \"" + name + "\": " + (e.empty() ? "not a valid name" : e));
            j = nullptr;
        }
        it = configs_.emplace(name, std::move(j)).first;
    }
    return it->second;
}

namespace {
// Lists the files below a folder, subfolders included, as names without extension:
// "scenes/bonus/one.json" gives "bonus/one". A missing folder gives an empty list. The result is
// sorted because addSceneLinks searches it with binary_search, which needs that order.
std::vector<std::string> namesIn(const std::string& dir, const char* ext) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& entry : fs::recursive_directory_iterator(dir, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ext) continue;
        fs::path rel = fs::relative(entry.path(), dir, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<std::string> Assets::sceneNames() const { return namesIn((fs::path(folder_) / "scenes").string(), ".json"); }

namespace {
std::vector<Assets::ContentCheck>& contentChecks() {
    // A static inside a function is built on first use, so a check can be registered while other
    // files' globals are still being initialised.
    static std::vector<Assets::ContentCheck> checks;
    return checks;
}
}  // namespace

void Assets::addContentCheck(ContentCheck check) { contentChecks().push_back(std::move(check)); }

bool Assets::addSceneLinks(std::string where, std::vector<std::string> scenes) {
    // The check keeps its own copies of the names and runs only within checkAll, when the content
    // folder is known.
    addContentCheck([where = std::move(where), scenes = std::move(scenes)](Assets& a, std::vector<std::string>& errors) {
        auto known = a.sceneNames();
        for (auto& s : scenes)
            if (!std::binary_search(known.begin(), known.end(), s))
                errors.push_back(where + ": leads to scene \"" + s + "\", which is not in " +
                                 (fs::path(a.folder()) / "scenes").string());
    });
    // The constant result lets a global variable be initialised by the call, which registers the
    // links before main.
    return true;
}

// Unlike config(), this reads the file on each call, stores nothing and hands the error back
// instead of reporting it.
bool Assets::readConfig(const std::string& name, nlohmann::json& out, std::string& error) const {
    if (!validPath(name)) {
        error = "config \"" + name + "\": not a valid name";
        return false;
    }
    return readJson(fileFor("config", name, ".json"), out, error);
}

// Loads the content as the game would and gathers the errors, then runs the registered checks.
// Files that were loaded before are not read again, but their stored errors are still included.
std::vector<std::string> Assets::checkAll() {
    std::vector<std::string> errors;
    if (!fs::is_directory(folder_)) {
        errors.push_back(folder_ + ": no content folder here");
        return errors;
    }
    for (auto& n : namesIn((fs::path(folder_) / "anim").string(), ".json")) animController(n, errors);
    // The prototype form is used because a template of several objects is valid content, though it
    // cannot be cloned.
    for (auto& n : namesIn((fs::path(folder_) / "templates").string(), ".json")) templatePrototype(n, errors);
    auto scenes = sceneNames();
    // A folder with no scene is no game: a check over it must not pass for looking at nothing.
    if (scenes.empty()) errors.push_back((fs::path(folder_) / "scenes").string() + ": no scene here");
    for (auto& n : scenes) scene(n, errors);
    for (auto& check : contentChecks()) check(*this, errors);
    // A template can be reached from many scenes; say each fault once.
    std::vector<std::string> unique;
    std::set<std::string> seen;
    // The set only detects repeats; the vector keeps the order in which the faults were found.
    for (auto& e : errors)
        if (seen.insert(e).second) unique.push_back(e);
    return unique;
}

// Looks for content that loads but is unlikely to work: colliders without extent, animations of
// missing objects, scenes without a camera. It inspects the cached prototypes, and a scene that
// did not load is skipped.
std::vector<std::string> Assets::checkWarnings() {
    std::vector<std::string> out;
    for (auto& n : sceneNames()) {
        std::vector<std::string> ignored;  // errors are checkAll's
        const ScenePrototype* proto = scene(n, ignored);
        if (!proto) continue;
        bool camera = false;
        // The list holds nested objects as well as roots, so a camera deep in the tree or from a
        // placed template counts.
        for (auto& go : proto->all) {
            auto warn = [&](const std::string& what) { out.push_back(proto->file + ": object \"" + go->path() + "\": " + what); };
            for (auto& c : go->components()) {
                if (dynamic_cast<const Camera*>(c.get())) camera = true;
                if (auto* box = dynamic_cast<const BoxCollider2D*>(c.get()); box && (box->size().x <= 0 || box->size().y <= 0))
                    warn("BoxCollider2D of size " + std::to_string(box->size().x) + " x " + std::to_string(box->size().y));
                if (auto* circle = dynamic_cast<const CircleCollider2D*>(c.get()); circle && circle->radius() <= 0)
                    warn("CircleCollider2D of radius " + std::to_string(circle->radius()));
                if (auto* poly = dynamic_cast<const PolygonCollider2D*>(c.get())) {
                    // Repeated points add nothing to a shape, so equal ones are counted once: a
                    // polygon of four points in two equal pairs has two and is warned about.
                    std::vector<Vec2> distinct;
                    for (Vec2 p : poly->points())
                        if (std::none_of(distinct.begin(), distinct.end(), [&](Vec2 q) { return q.x == p.x && q.y == p.y; }))
                            distinct.push_back(p);
                    if (distinct.size() < 3)
                        warn("PolygonCollider2D with " + std::to_string(distinct.size()) + " distinct points (3 make a shape)");
                }
                if (auto* anim = dynamic_cast<const Animator*>(c.get()); anim && anim->controller()) {
                    // A set, so a path that several states or tracks animate is named once for
                    // each Animator. An empty track path is not looked up.
                    std::set<std::string> missing;
                    for (auto& st : anim->controller()->states)
                        for (auto& t : st.tracks)
                            if (!t.path.empty() && !go->transform().find(t.path)) missing.insert(t.path);
                    for (auto& m : missing)
                        warn("state machine \"" + anim->controller()->path + "\" animates \"" + m + "\", which is not below it");
                }
            }
        }
        if (!camera) out.push_back(proto->file + ": no Camera in the scene");
    }
    return out;
}

// --- resource field types ---------------------------------------------------------------------

void FieldTraits<const Image*>::read(const json& v, LoadContext& ctx, const std::function<void(const Image*)>& set) {
    // null is a valid value that clears the field, while a wrong type or a failed load is an error
    // and leaves the field as it was.
    if (v.is_null()) return set(nullptr);
    if (!v.is_string()) return ctx.error(std::string("expected a sprite path or null, got ") + jsonTypeName(v));
    std::string e;
    const Image* img = ctx.assets().sprite(v.get<std::string>(), e);
    if (!img) return ctx.error(e);
    set(img);
}

void FieldTraits<const Image*>::write(const Image* v, json& out) { out = v ? json(v->path) : json(nullptr); }

void FieldTraits<const AudioClip*>::read(const json& v, LoadContext& ctx,
                                         const std::function<void(const AudioClip*)>& set) {
    if (v.is_null()) return set(nullptr);
    if (!v.is_string()) return ctx.error(std::string("expected a sound clip path or null, got ") + jsonTypeName(v));
    std::string e;
    // Passing the context allows the clip to be read ahead and keeps the field's place for a later
    // error. The pointer set below may therefore be to a clip whose samples are still on their
    // way.
    const AudioClip* c = ctx.assets().clip(v.get<std::string>(), e, ctx);
    if (!c) return ctx.error(e);
    set(c);
}

void FieldTraits<const AudioClip*>::write(const AudioClip* v, json& out) { out = v ? json(v->path) : json(nullptr); }

template FieldInfo valueField<const Image*>(std::string, FieldGetter<const Image*>, FieldSetter<const Image*>);
template FieldInfo valueField<const AudioClip*>(std::string, FieldGetter<const AudioClip*>,
                                                FieldSetter<const AudioClip*>);

}  // namespace eng
