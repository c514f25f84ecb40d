// Every kind of malformed content file: the error names the file and the place, and the game
// refuses that scene and stays in the one it was playing.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

// A file of the content: its text, or a link to `text`, or a FIFO (which no one ever writes).
struct File {
    enum Kind { Text, Link, Fifo };
    // The kind comes last and defaults to Text, so a row can give just a path and its text, as
    // {"vazio.png", ""} does.
    File(const char* p, std::string t, Kind k = Text) : path(p), text(std::move(t)), kind(k) {}
    const char* path;
    std::string text;
    Kind kind;
};

// Rows fill these fields by position, so their order is part of the table. Every row asks for the
// same scene, "ruim", even where the fault sits in another file that the scene leads to.
struct BadContent {
    const char* name;
    const char* scene;  // scenes/ruim.json
    // Written after `scene` and in order, which is how an entry for scenes/ruim.json ends up
    // replacing it.
    std::vector<File> files;  // more files of the content (one may take the scene's place)
    // Starts with the path of the file at fault, which need not be the scene: the template that
    // includes itself is reported against templates/eu.json.
    const char* message;  // expected in the error, after the content folder
    // For a reason that does not directly follow `message`, such as the FIFO behind a sprite. Rows
    // with nothing to add leave it out.
    const char* why = "";  // and this, anywhere in the errors
};

// Returns void because ASSERT_EQ needs it. A failed mkfifo leaves only this function: the failure
// is recorded and the caller goes on with the row.
void write(const std::filesystem::path& p, const File& f) {
    std::filesystem::create_directories(p.parent_path());
    // Clears the way, since create_symlink and mkfifo fail on a path that exists. It removes a
    // link itself and not its target, and does nothing where there is no file.
    std::filesystem::remove(p);
    // A relative target is resolved from the link's own folder, so "ruim.json" at scenes/ruim.json
    // names itself. Opening a FIFO for reading normally waits for a writer, so a loader that did
    // not look at the file's kind first would hang instead of failing.
    if (f.kind == File::Link) std::filesystem::create_symlink(f.text, p);
    else if (f.kind == File::Fifo) ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0) << p;
    else std::ofstream(p, std::ios::binary) << f.text;
}

// A fixture that cannot be opened gives an empty string and no error here; the row using it would
// then fail on its `why`.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TEST_FIXTURES) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both states exist and the one fault is the trigger: the transition uses "voa" while only "vai"
// is declared, hence /transitions/0 in the error.
const std::string kMachine = R"({"default": "a", "triggers": ["vai"], "states": {"a": {}, "b": {}},
    "transitions": [{"from": "a", "to": "b", "trigger": "voa"}]})";

}  // namespace

TEST(BadContent, EachFaultIsNamedAndTheGameStaysInItsScene) {
    const BadContent cases[] = {
        {"broken JSON", R"({"objects": [ {"name": "x" ]})", {}, "scenes/ruim.json: line 1: broken JSON"},
        {"unknown class", R"({"objects": [{"components": [{"type": "Nada"}]}]})", {},
         "scenes/ruim.json: /objects/0/components/0/type: unknown class \"Nada\""},
        {"unknown field", R"({"objects": [{"components": [{"type": "SpriteRenderer", "cor": 1}]}]})", {},
         "scenes/ruim.json: /objects/0/components/0/cor: SpriteRenderer has no field \"cor\""},
        {"wrong type", R"({"objects": [{"components": [{"type": "SpriteRenderer", "sortingOrder": "um"}]}]})", {},
         "scenes/ruim.json: /objects/0/components/0/sortingOrder: expected an integer, got a text"},
        {"dangling reference", R"({"objects": [{"components": [{"type": "HingeJoint2D", "connectedBody": "fantasma"}]}]})",
         {}, "scenes/ruim.json: /objects/0/components/0/connectedBody: no object \"fantasma\""},
        {"missing picture", R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "sumiu"}]}]})", {},
         "scenes/ruim.json: /objects/0/components/0/sprite: sprite \"sumiu\""},
        {"zero-byte picture", R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "vazio"}]}]})",
         {{"vazio.png", ""}}, "scenes/ruim.json: /objects/0/components/0/sprite: sprite \"vazio\""},
        {"garbage picture", R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "lixo"}]}]})",
         {{"lixo.png", "\x89PNG\r\n\x1a\n not a picture at all"}},
         "scenes/ruim.json: /objects/0/components/0/sprite: sprite \"lixo\""},
        {"missing sound", R"({"objects": [{"components": [{"type": "AudioSource", "clip": "fx/sumiu"}]}]})", {},
         "scenes/ruim.json: /objects/0/components/0/clip: "},
        {"zero-byte sound", R"({"objects": [{"components": [{"type": "AudioSource", "clip": "fx/vazio"}]}]})",
         {{"fx/vazio.wav", ""}}, "scenes/ruim.json: /objects/0/components/0/clip: "},
        {"garbage sound", R"({"objects": [{"components": [{"type": "AudioSource", "clip": "fx/lixo"}]}]})",
         {{"fx/lixo.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk"}}, "scenes/ruim.json: /objects/0/components/0/clip: "},
        {"missing template", R"({"objects": [{"template": "sumiu"}]})", {}, "scenes/ruim.json: /objects/0"},
        {"template that includes itself", R"({"objects": [{"template": "eu"}]})",
         {{"templates/eu.json", R"({"name": "eu", "children": [{"template": "eu"}]})"}}, "templates/eu.json: /children/0/template: template \"eu\" contains itself"},
        {"missing state machine", R"({"objects": [{"components": [{"type": "Animator", "controller": "sumiu"}]}]})", {},
         "scenes/ruim.json: /objects/0/components/0/controller: "},
        {"unknown trigger", R"({"objects": [{"components": [{"type": "Animator", "controller": "maquina"}]}]})",
         {{"anim/maquina.json", kMachine}}, "anim/maquina.json: /transitions/0: the trigger is not one of"},
        {"number out of range", R"({"objects": [{"position": [0, 1e300]}]})", {},
         "scenes/ruim.json: /objects/0/position/1: number"},
        // Past what a double holds, the JSON reader itself refuses the number: a fault of the text.
        {"number past any range", "{\"objects\": [\n{\"position\": [0, 1e400]}]}", {},
         "scenes/ruim.json: line 2: number out of range", "1e400"},
        {"number past any range in a placed template", R"({"objects": [{"template": "caixa"}]})",
         {{"templates/caixa.json", R"({"name": "caixa", "scale": [-1e400, 1]})"}},
         "templates/caixa.json: line 1: number out of range"},
        {"number past any range in a state machine",
         R"({"objects": [{"components": [{"type": "Animator", "controller": "maquina"}]}]})",
         {{"anim/maquina.json", R"({"default": "a", "states": {"a": {"speed": 1e999}}})"}},
         "anim/maquina.json: line 1: number out of range"},
        {"scene that is a link to itself", "", {{"scenes/ruim.json", "ruim.json", File::Link}},
         "scenes/ruim.json: cannot be opened", "symbolic links"},
        {"scene that is a FIFO", "", {{"scenes/ruim.json", "", File::Fifo}}, "scenes/ruim.json: is a FIFO, not a file"},
        {"picture that is a FIFO", R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "cano"}]}]})",
         {{"cano.png", "", File::Fifo}}, "scenes/ruim.json: /objects/0/components/0/sprite: sprite \"cano\"",
         "cano.png: is a FIFO, not a file"},
        {"picture that is a link to an endless device",
         R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "zero"}]}]})",
         {{"zero.png", "/dev/zero", File::Link}}, "scenes/ruim.json: /objects/0/components/0/sprite: sprite \"zero\"",
         "zero.png: is a character device, not a file"},
        {"sound that is a FIFO", R"({"objects": [{"components": [{"type": "AudioSource", "clip": "fx/cano"}]}]})",
         {{"fx/cano.wav", "", File::Fifo}}, "scenes/ruim.json: /objects/0/components/0/clip: ", "is a FIFO"},
        {"sound that is a link to an endless device",
         R"({"objects": [{"components": [{"type": "AudioSource", "clip": "fx/zero"}]}]})",
         {{"fx/zero.wav", "/dev/zero", File::Link}}, "scenes/ruim.json: /objects/0/components/0/clip: ",
         "is a character device"},
        // 32 KB of file, a gigabyte decoded.
        {"picture far larger than any texture",
         R"({"objects": [{"components": [{"type": "SpriteRenderer", "sprite": "enorme"}]}]})",
         {{"enorme.png", fixture("render/huge_16384.png")}},
         "scenes/ruim.json: /objects/0/components/0/sprite: sprite \"enorme\"",
         "16384 x 16384 pixels take 1024 MB decoded, more than the 128 MB"},
    };
    for (const BadContent& c : cases) {
        // The rows share the same checks, so this name is what tells which one failed.
        SCOPED_TRACE(c.name);
        // Declared before the engine, so it is destroyed after it.
        TempDir dir;
        // Each row damages its own copy and leaves the shared fixture alone. Without `recursive`
        // the subfolders would not come along.
        std::filesystem::copy(testing_support::fixtureContent(), dir.path(), std::filesystem::copy_options::recursive);
        write(dir.path() / "scenes/ruim.json", File("scenes/ruim.json", c.scene));
        for (const File& f : c.files) write(dir.path() / f.path, f);
        EngineOptions o;
        o.assetDir = dir.str();
        Engine e(o);
        // Shows that the rest of the content loads and gives the game a scene to stay in. A
        // failure here ends the whole test, later rows included.
        ASSERT_TRUE(e.loadSceneNow("demo"));
        std::size_t objects = e.objects().size();
        std::vector<std::string> errors;
        // Asks the asset store directly, which hands back the errors as text without changing
        // scene.
        EXPECT_EQ(e.assets().scene("ruim", errors), nullptr);
        // Joined because `message` and `why` may come from different entries.
        std::string all;
        for (auto& err : errors) all += err + "\n";
        // The folder is put in front, so the error has to give the full path of the file, with the
        // place right after it.
        EXPECT_NE(all.find(dir.str() + "/" + c.message), std::string::npos)
            << "expected: " << c.message << "\ngot:\n" << all;
        EXPECT_NE(all.find(c.why), std::string::npos) << "expected: " << c.why << "\ngot:\n" << all;
        // A button leading there: the load is refused, and the game plays on where it was.
        testing::internal::CaptureStderr();
        e.loadScene("ruim");
        // The checks wait for two frames, so a load carried out during a frame has had its turn.
        e.frame(1.0 / 60);
        e.frame(1.0 / 60);
        // Ends the capture, and the text is dropped: the errors were checked above.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(e.activeSceneName(), "demo");
        // Nothing was cleared and nothing of the refused scene was added; the next check makes
        // sure that a known object is still among them.
        EXPECT_EQ(e.objects().size(), objects);
        EXPECT_NE(e.find("bola"), nullptr);
    }
}
