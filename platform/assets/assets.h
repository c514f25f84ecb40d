// Resources by path, and the scene, template and state machine files.
//
// Layout of the content folder (the build writes it):
//   NAME.png            sprite "NAME"
//   fx/NAME.wav|ogg     sound clip "fx/NAME"
//   templates/NAME.json object template "NAME" (one object, or {"objects": [...]} of several)
//   anim/NAME.json      animation state machine "NAME"
//   scenes/NAME.json    scene "NAME"
//   config/NAME.json    settings of the game (banner ids, ...)
// A second load of a path is one hash lookup. A picture is decoded when first drawn. Sounds
// are held while a scene that names them (itself or through its templates) is on, or while
// they play: entering a scene lets go of the others' sounds and brings back its own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/fields.h"

namespace eng {

struct Image;
struct AudioClip;
struct AnimController;

// A scene or template as read from its file: objects that are never in the scene themselves;
// a scene load or a clone copies them.
struct Prototype {
    std::string file;
    std::vector<std::unique_ptr<GameObject>> all;  // creation order
    std::vector<GameObject*> roots;
    // What its fields name, so that a scene's sounds and pictures are known before it runs.
    std::vector<const AudioClip*> clips;
    std::vector<const Image*> sprites;
    std::vector<const Prototype*> templates;
    // Where each value a --check test is registered for was set ("FILE: /JSON/place"), in the
    // order set: the last for a component and field is the one it holds.
    struct CheckedValue {
        const Component* component;
        std::string field;
        std::string where;
    };
    std::vector<CheckedValue> checkedValues;
};
using ScenePrototype = Prototype;

class Assets {
public:
    Assets(Engine& engine, std::string folder);
    ~Assets();

    const std::string& folder() const { return folder_; }

    // nullptr, reported once, when the resource is missing or broken. A path already asked for
    // costs one hash lookup and no allocation (behaviours ask every frame).
    const Image* sprite(std::string_view path);
    const AudioClip* clip(std::string_view path);
    // A template of several objects cannot be cloned: null, with an error saying so.
    const GameObject* objectTemplate(std::string_view path);
    const AnimController* animController(const std::string& path);
    const ScenePrototype* scene(const std::string& name);
    // Parsed JSON of config/NAME.json; null when missing (reported).
    const nlohmann::json& config(const std::string& name);

    // config/NAME.json read afresh, with the fault (file and place) handed back, not reported.
    bool readConfig(const std::string& name, nlohmann::json& out, std::string& error) const;

    // The same, with the errors handed back instead of reported (for loaders and --check).
    const Image* sprite(const std::string& path, std::string& error);
    const AudioClip* clip(const std::string& path, std::string& error);
    // A clip the file `namedBy` is reading names. At start-up (decode ahead on) it is read on a
    // worker thread while the file is parsed; the outermost file waits for it at its end, and a
    // fault is an error of that file then, at the place that named it, in the same words as when
    // read at once.
    const AudioClip* clip(const std::string& path, std::string& error, const LoadContext& namedBy);
    const GameObject* objectTemplate(const std::string& path, std::vector<std::string>& errors);
    const AnimController* animController(const std::string& path, std::vector<std::string>& errors);
    const ScenePrototype* scene(const std::string& name, std::vector<std::string>& errors);
#ifdef __EMSCRIPTEN__
    // False while the pack that brings the scene (its pictures and sounds with it) is still on
    // its way to the page; asking sends for it first. A scene no pack brings is here or missing
    // as on a desktop.
    bool sceneArrived(const std::string& name) const;
#endif

    // A scene is on: the sounds of the scene left go (unless this one names them or they
    // play), this one's come back.
    void enterScene(const ScenePrototype& scene);
    // While on (a window, the benchmarks), the sounds a scene's entering brings back are read on
    // worker threads, so that its load does not wait for them; each is held from the first frame
    // its read is done, and a sound asked for before then waits for its read.
    void setSoundsReadOnEntry(bool on) { soundsReadOnEntry_ = on; }
    // A clip about to play: brought back if it was let go.
    void makeResident(const AudioClip* clip);
    // Brought back and decoded to its end now, for code that reads its samples itself.
    void completeClip(const AudioClip* clip);
    // Once a frame: decodes a slice of clips still being decoded, frees what was let go once
    // the audio thread is past it.
    void pump();
    // Every clip a scene names, through its templates too.
    std::vector<const AudioClip*> sceneClips(const ScenePrototype& scene) const;
    // Every picture a scene names, through its templates too.
    std::vector<const Image*> sceneSprites(const ScenePrototype& scene) const;
    // Clips that hold their samples now.
    int residentClips() const;

    // A clip loaded in slices at least this long is a long clip (see long_); how long one is
    // kept after it goes silent, so that a tune played again at once is not read again.
    static constexpr double kLongClipSeconds = 6;
    static constexpr double kLongClipKeptSeconds = 1;

    // While on, every picture named as it is read starts decoding on a worker thread (the start:
    // what the first scene shows is ready by its first frame). Turning it off lets go of the
    // pixels of those pictures not drawn by then.
    void setDecodeAhead(bool on);

    // Reads every scene, template and state machine of the content folder and returns every
    // error found (empty: all good).
    std::vector<std::string> checkAll();
    // Checks the game adds to checkAll: what its own code reads (config files, the scenes its
    // buttons lead to). Registered from static initialisers.
    using ContentCheck = std::function<void(Assets&, std::vector<std::string>& errors)>;
    static void addContentCheck(ContentCheck check);
    // A check that every scene named leads somewhere: `where` says who names them (a class).
    static bool addSceneLinks(std::string where, std::vector<std::string> scenes);
    // A check of the values one field of a class holds in every scene, for checkAll: the game
    // knows which values mean something (an operation its menu has), the engine where each was
    // set. The check returns "" for a good value, else what is wrong.
    using ValueCheck = std::function<std::string(const Component&)>;
    static bool addValueCheck(std::string className, std::string field, ValueCheck check);
    // The file being read set the fields of a component of `cls` (`fields` as the file has them,
    // `whole`: the component written in full, so fields it leaves out hold its defaults); the
    // reader's place is the component's.
    void noteCheckedValues(const nlohmann::json& fields, const LoadContext& ctx, const ClassInfo& cls,
                           const Component& comp, bool whole);
    std::vector<std::string> sceneNames() const;

    // The scenes a scene's buttons lead to, as the game knows them, the likeliest first
    // (registered from static initialisers, like the checks). Read ahead while that scene is on.
    using LinksFrom = std::function<std::vector<std::string>(const std::string& scene)>;
    static bool addLinksFrom(LinksFrom links);
    // What every registered answer gives for `scene`, each once, in order; never `scene` itself.
    static std::vector<std::string> linksFrom(const std::string& scene);
    // Work for a frame with time to spare (one that presents nothing, a scene at rest): the
    // first scene that the one on leads to and that is not read yet is read now, so that a tap
    // into it does not wait for its file. Its sounds are let go again unless the scene on names
    // them or they play. What the file holds wrong is kept with it and reported when it is
    // loaded, as if read then. Once all are read, the pictures of the scenes led to (the
    // likeliest first) start decoding on worker threads, one scene a step, up to
    // kAheadPictureBytes in all; entering a scene lets go of those it does not name, and those
    // its first kAheadKeptFrames frames do not draw. True if it did something.
    bool readAheadStep();
    static constexpr std::size_t kAheadPictureBytes = std::size_t{5} << 20;
    static constexpr int kAheadKeptFrames = 3;
    // Pictures decoded ahead and not yet drawn or let go.
    std::size_t picturesDecodedAhead() const { return aheadPictures_.size(); }
    // Whether the scene's file has been read (loaded, or read ahead).
    bool sceneRead(const std::string& name) const { return scenes_.find(name) != scenes_.end(); }
    // What loads but is most likely a slip: colliders that cannot touch anything, a scene with
    // no camera, an animation track on a child that is not there. Each with file and object.
    std::vector<std::string> checkWarnings();

    // Builds a prototype from JSON text (tests build fixtures this way).
    std::unique_ptr<Prototype> parsePrototype(const nlohmann::json& j, const std::string& file, bool isTemplate,
                                              std::vector<std::string>& errors);

    // A resource path is a relative name of letters, digits, '_', '-', '.', ' ' and '/'; never
    // "..", never absolute, so content cannot reach outside the content folder.
    static bool validPath(const std::string& path);

private:
    template <class T> struct Slot {
        std::unique_ptr<T> value;
        std::string error;
        std::vector<std::string> errors;
        std::string file;  // where a clip was read from, to read it again
    };
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T> using Cache = std::unordered_map<std::string, Slot<T>, PathHash, std::equal_to<>>;

    // The registered value checks over one scene (value_checks.cpp).
    void checkValues(const Prototype& scene, std::vector<std::string>& errors) const;

    // Files of the content folder (paths.cpp).
    bool readJson(const std::string& file, nlohmann::json& out, std::string& error) const;
    std::string fileFor(const std::string& dir, const std::string& name, const char* ext) const;

    // Scene and template files (prototypes.cpp, object_reading.cpp, template_placement.cpp).
    const Prototype* templatePrototype(const std::string& path, std::vector<std::string>& errors);
    void buildObject(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, Transform* parent);
    void buildRoots(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, const char* what);
    void placeTemplate(const nlohmann::json& j, LoadContext& ctx, Prototype& proto, Transform* parent);
    bool readPlacedTemplate(const nlohmann::json& j, LoadContext& ctx, std::string& name, std::string& file,
                            nlohmann::json& tj);
    void buildPlacedParts(const nlohmann::json& tj, const std::string& file, const std::string& name, bool several,
                          LoadContext& ctx, Prototype& placed);
    void applyOverrides(const nlohmann::json& ov, LoadContext& ctx, const std::string& templateName,
                        const std::vector<GameObject*>& roots, bool oneRoot);
    void overrideObject(const nlohmann::json& v, LoadContext& ctx, const std::string& path, GameObject& go);

    Engine& engine_;
    std::string folder_;
    Cache<Image> sprites_;
    Cache<AudioClip> clips_;
    Cache<Prototype> templates_;
    Cache<AnimController> anims_;
    Cache<Prototype> scenes_;
    std::unordered_map<std::string, nlohmann::json> configs_;
    bool decodeAhead_ = false;
    std::vector<std::string> loadingTemplates_;  // to catch a template that contains itself
    std::vector<Prototype*> parsing_;            // files being read: what their fields name

    // Sounds held and let go (clip_residency.cpp).
    std::vector<AudioClip*> decoding_;           // clips with frames left to decode
    struct Letting { AudioClip* clip; std::uint64_t mark; };
    std::vector<Letting> letting_;               // clips to free once the audio thread is past them
    // Long clips (tunes) are held only while they play: decoded as they are heard, never ahead
    // in the background, and let go once they have been silent a while (read again when played).
    // A scene full of tunes then holds only those playing.
    struct Held { AudioClip* clip; std::int64_t silentSince; };  // mixer clock; -1 while playing
    std::vector<Held> long_;
    void fill(AudioClip& clip, AudioClip& read);  // a clip's sound, as read again
    void freeClip(AudioClip& clip);
    void track(AudioClip* clip);
    bool isLong(const AudioClip* clip) const;
    void letGo(const std::vector<AudioClip*>& going);
    // The clips held now that `wanted` does not name and that do not play, let go.
    void letGoAllBut(const std::vector<const AudioClip*>& wanted, const std::vector<const AudioClip*>& among);

    // Reading ahead the scenes the one on leads to (read_ahead.cpp).
    std::string aheadFrom_;            // the scene whose links these are
    std::vector<std::string> ahead_;   // its links not yet looked at, next last
    std::vector<std::string> aheadPainted_;  // its links whose pictures are yet to decode, next last
    std::vector<const Image*> aheadPictures_;   // for the scenes led to, while the one on rests
    std::size_t aheadBytes_ = 0;
    std::vector<const Image*> enteringPictures_;  // of those, the ones the scene entered names
    std::uint64_t enteredAt_ = 0;      // the engine's frame count when the scene on was entered
    bool decodePicturesAhead(const std::string& scene);
    void keepPicturesFor(const ScenePrototype& scene);
    void letGoPicturesNotDrawn();
    std::vector<const Prototype*> withTemplates(const ScenePrototype& scene) const;
    // What the scene and its templates name in one of a prototype's lists, each once.
    template <class T>
    std::vector<const T*> namedIn(const ScenePrototype& scene, std::vector<const T*> Prototype::*list) const {
        std::vector<const T*> out;
        for (const Prototype* p : withTemplates(scene))
            for (const T* named : p->*list)
                if (std::find(out.begin(), out.end(), named) == out.end()) out.push_back(named);
        return out;
    }

    // Sounds read, at once or ahead while a file is parsed (clips.cpp).
    struct ClipRead {
        AudioClip* clip;
        std::string where;                  // the file and place that named it
        std::unique_ptr<AudioClip> result;  // written by the worker only, read after the join
        std::string error;
        std::thread worker;
        std::atomic<bool> done{false};      // set by the worker as it ends
        ~ClipRead();  // joins the worker
    };
    std::vector<std::unique_ptr<ClipRead>> reading_;  // clips being read ahead
    std::vector<std::unique_ptr<AudioClip>> unread_;  // read ahead and broken: named, never played
    // Sounds brought back as their scene is entered, read on worker threads (clip_residency.cpp).
    bool soundsReadOnEntry_ = false;
    std::vector<std::unique_ptr<ClipRead>> refilling_;
    bool startRefill(const AudioClip* clip);
    void finishRefill(ClipRead& r);
    void finishRefills(bool onlyDone);
    bool readAhead(Slot<AudioClip>& slot, const std::string& path, const LoadContext& namedBy);
    const AudioClip* clip(const std::string& path, std::string& error, const LoadContext* namedBy);
    void finishReading(ClipRead& r, std::vector<std::string>* errors);
    void finishReading(std::vector<std::string>& errors);
};

// Field types that name resources: a sprite, a sound clip, an object template.
template <>
struct FieldTraits<const Image*> {
    static constexpr const char* name = "sprite";
    static void read(const json& v, LoadContext& ctx, const std::function<void(const Image*)>& set);
    static const Image* remap(const Image* v, const CloneMap&) { return v; }
    static void write(const Image* v, json& out);
};

template <>
struct FieldTraits<const AudioClip*> {
    static constexpr const char* name = "sound clip";
    static void read(const json& v, LoadContext& ctx, const std::function<void(const AudioClip*)>& set);
    static const AudioClip* remap(const AudioClip* v, const CloneMap&) { return v; }
    static void write(const AudioClip* v, json& out);
};

extern template FieldInfo valueField<const Image*>(std::string, FieldGetter<const Image*>, FieldSetter<const Image*>);
extern template FieldInfo valueField<const AudioClip*>(std::string, FieldGetter<const AudioClip*>,
                                                       FieldSetter<const AudioClip*>);

}  // namespace eng
