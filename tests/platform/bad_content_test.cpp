// Every kind of malformed content file: the error names the file and the place, and the game
// refuses that scene and stays in the one it was playing.
#include <fstream>

#include "harness.h"

using namespace eng;
using testing_support::TempDir;

namespace {

// Each row of the table becomes a content folder of its own: a copy of the fixture content plus a
// broken scene and whatever files it needs. An engine started on that folder first loads the good
// scene, which gives the state to compare against. The broken scene is then requested twice, once
// straight from the assets to read the errors, and once through the engine as a running game would
// do it. The second request must leave the active scene and its objects as they were.
struct BadContent {
    const char* name;
    const char* scene;  // scenes/ruim.json
    // Paths are relative to the content folder, and a path the fixture already has is overwritten.
    std::vector<std::pair<const char*, std::string>> files;  // more files of the content
    // Matched as a substring, so a row may stop early: the sound rows end at "clip: " and leave
    // the reason open.
    const char* message;  // expected in the error, after the content folder
};

// Creates the parent folders first, since an output stream does not make them. Binary mode keeps
// bytes such as \r\n as given, and the temporary stream closes at the end of its statement, so the
// file is complete before an engine reads it.
void write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Both states exist and only "vai" is declared, so the undeclared "voa" is the single fault, in
// transition 0.
const std::string kMachine = R"({"default": "a", "triggers": ["vai"], "states": {"a": {}, "b": {}},
    "transitions": [{"from": "a", "to": "b", "trigger": "voa"}]})";

}  // namespace

TEST(BadContent, EachFaultIsNamedAndTheGameStaysInItsScene) {
    // The place is a path of keys and zero-based indexes: /objects/0/position/1 is the y of the
    // first object, where 1e300 fits a double but not a float. A fault inside a template or state
    // machine is reported against that file, not the scene using it.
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
    };
    for (const BadContent& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the engine, so the folder outlives it.
        TempDir dir;
        std::filesystem::copy(testing_support::fixtureContent(), dir.path(), std::filesystem::copy_options::recursive);
        write(dir.path() / "scenes/ruim.json", c.scene);
        for (auto& [file, text] : c.files) write(dir.path() / file, text);
        EngineOptions o;
        o.assetDir = dir.str();
        Engine e(o);
        // A failure here ends the whole test, skipping the remaining rows.
        ASSERT_TRUE(e.loadSceneNow("demo"));
        std::size_t objects = e.objects().size();
        std::vector<std::string> errors;
        EXPECT_EQ(e.assets().scene("ruim", errors), nullptr);
        std::string all;
        for (auto& err : errors) all += err + "\n";
        // Searches all the errors joined together, so other errors may stand beside the expected
        // one.
        EXPECT_NE(all.find(dir.str() + "/" + c.message), std::string::npos)
            << "expected: " << c.message << "\ngot:\n" << all;
        // A button leading there: the load is refused, and the game plays on where it was.
        testing::internal::CaptureStderr();
        e.loadScene("ruim");
        // Two frames pass, so a load put off until a frame boundary has had its turn before the
        // checks.
        e.frame(1.0 / 60);
        e.frame(1.0 / 60);
        // Ends the capture and drops the text; GoogleTest allows one stderr capture at a time, so
        // the next row could not start its own otherwise.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(e.activeSceneName(), "demo");
        // An equal count shows that the old objects were not cleared and none of the broken
        // scene's were added.
        EXPECT_EQ(e.objects().size(), objects);
        EXPECT_NE(e.find("bola"), nullptr);
    }
}
