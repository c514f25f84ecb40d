// Content files: scenes, templates, references, and the errors that name the file and place.
#include "harness.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

// Holds one field for each kind of value the loader tests read: object, transform and template
// references, an integer, a colour, a bool, a text and a vector. alvo and modelo share one C++
// type, but the tests expect alvo to point at an object and modelo at a template outside the
// scene. numero and ligado start at 0 and false, so a 7 or a true seen later can only have come
// from content.
class LoaderProbe : public Behaviour {
public:
    Ref<GameObject> alvo;
    Ref<Transform> proprio;
    Ref<GameObject> modelo;
    int numero = 0;
    Color cor;
    bool ligado = false;
    std::string nome;
    Vec3 ponto;
};
// The class and field names registered here are the words the JSON uses: "LoaderProbe" as a
// component's type, the fields as its keys. Renaming one means changing the inline scenes, the
// fixture files and the expected messages as well.
ENG_BEHAVIOUR(LoaderProbe, alvo, proprio, modelo, numero, cor, ligado, nome, ponto)

class ComponentRefProbe : public Behaviour {
public:
    // In JSON this is given as the name of an object, and the loader has to find the
    // SpriteRenderer on it.
    Ref<SpriteRenderer> desenho;
};
ENG_BEHAVIOUR(ComponentRefProbe, desenho)

class AssetsTest : public EngineTest {
protected:
    // A fresh engine on another fixture content folder.
    void useFixture(const std::string& folder) {
        // The old engine is destroyed before the new one is built, so two engines never live at
        // once; a bare assignment from make_unique would build the second while the first still
        // existed. Every object, component or asset pointer taken from the old engine is dead
        // afterwards, which is why the tests call this first.
        EngineOptions o;
        o.assetDir = std::string(TEST_FIXTURES) + "/" + folder;
        engine.reset();
        engine = std::make_unique<Engine>(o);
    }
};

// Ends each entry with a newline, the last one too. An empty list therefore gives "", so comparing
// with "" checks for no errors and prints them if there are some; a list of one gives the message
// plus "\n".
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x + "\n";
    return s;
}

}  // namespace

TEST_F(AssetsTest, ASceneFileBuildsObjectsFieldsAndReferences) {
    // The expected values below live in the "refs" scene of the fixture content, so the two have
    // to change together.
    ASSERT_TRUE(e().loadSceneNow("refs"));
    GameObject* mesa = find("mesa");
    ASSERT_NE(mesa, nullptr);
    EXPECT_NEAR(mesa->transform().position().y, 2, 1e-6);
    EXPECT_NEAR(mesa->transform().eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(mesa->transform().localScale().x, 2, 1e-6);
    auto* p = mesa->getComponent<LoaderProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->numero, 7);
    EXPECT_EQ(p->nome, "oi");
    EXPECT_TRUE(p->ligado);
    // A colour channel is compared as a fraction of 255: a byte of 128 becomes about 0.502.
    EXPECT_NEAR(p->cor.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(p->ponto, Vec3(1, 2, 3));
    // References are checked with ASSERT before they are followed, so an unresolved one ends the
    // test with a message instead of a null access.
    ASSERT_TRUE(p->alvo);
    EXPECT_EQ(p->alvo->name(), "lugar1");
    EXPECT_FALSE(p->alvo->activeSelf()) << "an inactive child is still a reference target";
    EXPECT_EQ(p->proprio.get(), &mesa->transform()) << "\".\" is the object itself";
    ASSERT_TRUE(p->modelo);
    EXPECT_FALSE(p->modelo->inScene()) << "a template reference points at the template, not a scene object";
    // Cloning the template gives a working object whose inner reference points into the copy.
    GameObject* c = e().clone(*p->modelo, {4, 0, 0}, Quat::identity());
    auto* cp = c->getComponent<LoaderProbe>();
    ASSERT_TRUE(cp->alvo);
    // Had the clone copied the reference as it stood, alvo would still sit under the template's
    // transform; its parent being the clone shows that it was redirected to the copied child.
    EXPECT_EQ(cp->alvo->transform().parent(), &c->transform());
}

// A reference to a component takes the first of its type on the named object; an object without
// one is reported with the class it lacks.
TEST_F(AssetsTest, AComponentReferenceFindsItsComponentOrNamesTheMissingClass) {
    auto errors = loadJson(R"({"objects": [
        {"name": "pintado", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteRenderer"}]},
        {"name": "bom", "components": [{"type": "ComponentRefProbe", "desenho": "pintado"}]}]})");
    ASSERT_TRUE(errors.empty()) << joined(errors);
    ASSERT_NE(find("bom"), nullptr);
    // "pintado" carries two renderers on purpose: a loader that took the last one would give a
    // different pointer from getComponent.
    EXPECT_EQ(find("bom")->getComponent<ComponentRefProbe>()->desenho.get(),
              find("pintado")->getComponent<SpriteRenderer>());

    errors = loadJson(R"({"objects": [
        {"name": "liso"},
        {"name": "mau", "components": [{"type": "ComponentRefProbe", "desenho": "liso"}]}]})");
    // Exactly one error is expected, and its place counts from 0: "/objects/1" is "mau", the
    // object holding the reference, not "liso", which lacks the renderer.
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_EQ(errors[0], "inline.json: /objects/1/components/0/desenho: object \"liso\" has no SpriteRenderer");
}

TEST_F(AssetsTest, ATemplatePlacedInASceneTakesItsOwnNameAndPlace) {
    ASSERT_TRUE(e().loadSceneNow("refs"));
    GameObject* dedo = find("dedo");
    ASSERT_NE(dedo, nullptr);
    // The position comes from the placement in the scene, while the scale checked next comes from
    // the template file.
    EXPECT_NEAR(dedo->transform().position().x, 3, 1e-6);
    EXPECT_NEAR(dedo->transform().localScale().x, 0.5, 1e-6) << "the template's own values stay";
    auto* p = dedo->getComponent<LoaderProbe>();
    EXPECT_EQ(p->numero, 3);
    ASSERT_TRUE(p->alvo);
    EXPECT_EQ(p->alvo->transform().parent(), &dedo->transform()) << "its references name its own parts";
}

// A placement that cannot be made is refused at its place with its one reason; a template that
// cannot be read is followed no further (its name and overrides are not looked at), and the file
// keeps no half-built objects.
TEST_F(AssetsTest, APlacementThatCannotBeMadeIsRefusedWithItsReason) {
    // The message quotes the full path of the file that could not be opened, so it has to be put
    // together at run time; that is why the table's second column is a std::string.
    const std::string missing = testing_support::fixtureContent() + "/templates/sumiu.json";
    const std::pair<const char*, std::string> cases[] = {
        {R"({"template": "", "name": "x"})", "/objects/0/template: expected a template name"},
        {R"({"template": 7})", "/objects/0/template: expected a template name"},
        {R"({"template": "../painel"})", "/objects/0/template: expected a template name"},
        {R"({"template": "sumiu", "overrides": {".": {"name": "y"}}})",
         "/objects/0/template: template \"sumiu\": " + missing + ": missing (cannot be opened)"},
        {R"({"name": "caixa", "children": [{"template": ""}]})", "/objects/0/children/0/template: expected a template name"},
        {R"({"template": "painel", "children": []})", "/objects/0: a template instance cannot add \"children\""},
        {R"({"template": "cenario", "scale": 2})",
         "/objects/0/scale: template \"cenario\" holds several objects, so it takes no \"scale\" of its own; set it "
         "on one of them through \"overrides\""},
    };
    // Each row is wrapped as the only object of a scene, so its place starts with /objects/0. The
    // whole error text is compared, not a part of it: a second error for the same placement would
    // fail the row. In the "caixa" row the parent is sound and only its child is bad, yet the
    // parent must not be kept either.
    for (auto& [object, message] : cases) {
        SCOPED_TRACE(object);
        std::vector<std::string> errors = loadJson(std::string(R"({"objects": [)") + object + "]}");
        EXPECT_EQ(joined(errors), "inline.json: " + message + "\n");
        EXPECT_EQ(e().objects().size(), 0u);
    }
}

TEST_F(AssetsTest, LoadErrorsNameTheFileThePlaceAndTheFault) {
    useFixture("broken");
    // checkAll reports on the content folder without a scene having been loaded. The same folder
    // also holds bad_overrides.json with errors of its own, so this test looks for its messages
    // inside the joined text and doesn't count them.
    std::vector<std::string> errors = e().assets().checkAll();
    std::string all = joined(errors);
    const char* expected[] = {
        "bad.json: /objects/0/components/0/type: unknown class \"NoSuchClass\"",
        "bad.json: /objects/1/components/0/velocidade: LoaderProbe has no field \"velocidade\"",
        "bad.json: /objects/2/components/0/numero: expected an integer, got a text",
        "bad.json: /objects/3/components/0/alvo: no object \"nowhere/at/all\"",
        "bad.json: /objects/4/components/0/sprite: sprite \"missing_picture\"",
        "bad.json: /objects/5/components/0/modelo: template \"ghost\" cannot be loaded",
        "bad.json: /objects/6: unknown key \"colour\"",
        "syntax.json: line 3: broken JSON",
        "self.json: /children/0/template: template \"self\" contains itself",
    };
    for (const char* want : expected) EXPECT_NE(all.find(want), std::string::npos) << "missing: " << want << "\nin:\n" << all;
    // A scene that does not load leaves the engine where it was.
    EXPECT_FALSE(e().loadSceneNow("bad"));
    // useFixture gave a new engine and no scene has loaded in it, so 0 objects means that the
    // refused scene added nothing.
    EXPECT_EQ(e().objects().size(), 0u);
}

TEST_F(AssetsTest, ResourcePathsCannotLeaveTheContentFolder) {
    // Each row breaks the path rules in its own way: climbing out at the start, an absolute path,
    // climbing out from the middle, an empty part between slashes, an empty text, a trailing
    // slash, a control character and a backslash. The good paths below show that single dots,
    // spaces and dashes inside a name are allowed.
    const char* bad[] = {"../etc/passwd", "/etc/passwd", "a/../../b", "a//b", "", "fx/", "nul\x01", "a\\b"};
    for (const char* p : bad) EXPECT_FALSE(Assets::validPath(p)) << p;
    const char* good[] = {"btmuteon", "fx/toque1", "brinquedo9_6", "tremlavanca0-01", "a b/c.d"};
    for (const char* p : good) EXPECT_TRUE(Assets::validPath(p)) << p;
    testing::internal::CaptureStderr();
    // An invalid path gives null and a message on stderr, so a caller has to be ready for a null
    // sprite.
    EXPECT_EQ(e().assets().sprite("../scenes/refs"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a valid resource path"), std::string::npos);
}

TEST_F(AssetsTest, AMissingResourceIsReportedOnceAndCachedAsMissing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(e().assets().clip("fx/nada"), nullptr);
    EXPECT_EQ(e().assets().clip("fx/nada"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fx/nada"), std::string::npos);
    // Both calls run inside one capture, so a single newline shows that the second was answered
    // from the cached miss without another report.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once: " << err;
}

TEST_F(AssetsTest, OverridesOnAPlacedTemplateSetValuesFieldsAndReferences) {
    ASSERT_TRUE(e().loadSceneNow("overrides"));
    std::vector<std::string> order;
    for (auto& o : e().objects()) order.push_back(o->path());
    // Objects are listed depth first, each parent directly before its children. The lookup of
    // "interface/seguinte" by index 3 further down relies on this order: camara 0, fundo 1,
    // interface 2, interface/seguinte 3.
    const std::vector<std::string> want = {"camara", "fundo",  "interface", "interface/seguinte", "alvo",
                                           "p1",     "p1/botao", "p1/botao/apagada", "p2", "p2/botao", "p2/botao/luz"};
    EXPECT_EQ(order, want) << "a template of several objects adds its roots in order, where it is placed";

    // Component fields and object values on the roots of a template of several objects.
    EXPECT_NEAR(find("camara")->getComponent<Camera>()->orthographicSize, 3, 1e-6);
    GameObject* fundo = find("fundo");
    EXPECT_EQ(fundo->getComponent<SpriteRenderer>()->sprite()->path, "dot");
    EXPECT_EQ(fundo->getComponent<SpriteRenderer>()->sortingOrder, -100) << "fields not overridden stay";
    EXPECT_EQ(fundo->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(fundo->tag(), "Fundo");
    // A reference set by an override names an object of the placing scene.
    auto* seguinte = e().objects()[3]->getComponent<LoaderProbe>();
    EXPECT_EQ(seguinte->nome, "b");
    ASSERT_TRUE(seguinte->alvo);
    EXPECT_EQ(seguinte->alvo.get(), find("alvo"));
    // The template's own references still name its own parts.
    EXPECT_EQ(find("interface")->getComponent<LoaderProbe>()->alvo.get(), nullptr);

    // A template of one object: the root ("."), a child's second component, a grandchild.
    GameObject* p1 = find("p1");
    EXPECT_EQ(p1->layer(), 3);
    EXPECT_NEAR(p1->transform().localScale().x, 2, 1e-6);
    EXPECT_NEAR(p1->transform().position().x, 2, 1e-6) << "the placement's own position still applies";
    auto* root = p1->getComponent<LoaderProbe>();
    EXPECT_EQ(root->numero, 5);
    ASSERT_TRUE(root->alvo);
    // p2 and its parts come after p1 in the object list, so a reference in an override may name
    // something placed later in the scene.
    EXPECT_EQ(root->alvo->path(), "p2/botao/luz") << "resolved in the scene, not in the template";
    EXPECT_EQ(root->proprio.get(), &p1->transform()) << "the template's own \".\" is untouched";
    // Transform::find takes a path below the transform it is called on and may give null, so the
    // result is tested before its object is taken.
    GameObject* botao = p1->transform().find("botao") ? &p1->transform().find("botao")->gameObject() : nullptr;
    ASSERT_NE(botao, nullptr);
    // getComponent reaches only the first component of a type, so the list is walked to get at the
    // second LoaderProbe too. The ASSERT on the count guards the two indexes used after it.
    std::vector<LoaderProbe*> probes;
    for (auto& c : botao->components())
        if (auto* probe = dynamic_cast<LoaderProbe*>(c.get())) probes.push_back(probe);
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->numero, 2);
    EXPECT_EQ(probes[1]->numero, 30);
    EXPECT_EQ(probes[1]->proprio.get(), &botao->transform()) << "\".\" in an override is the overridden object";
    // The child is looked up by its new name, because a rename changes the path too; under p2 the
    // same part is still "botao/luz".
    Transform* luz = p1->transform().find("botao/apagada");
    ASSERT_NE(luz, nullptr) << "an override renames";
    EXPECT_FALSE(luz->gameObject().activeSelf());
    // Switching off the object and switching off its renderer are separate settings, and the
    // override sets both, so each is checked by itself.
    EXPECT_FALSE(luz->gameObject().getComponent<SpriteRenderer>()->enabled());
    EXPECT_EQ(luz->gameObject().getComponent<SpriteRenderer>()->sprite()->path, "dot");

    // Another placement of the same template, and the template itself, keep the template's values.
    GameObject* p2 = find("p2");
    // p1 and p2 come from one template. If applying p1's overrides had written into the shared
    // template, its layer 3 and numero 5 would show up here or in the template read at the end;
    // instead p2 has 0 and 1.
    EXPECT_EQ(p2->layer(), 0);
    EXPECT_EQ(p2->getComponent<LoaderProbe>()->numero, 1);
    // The same field that p1's override redirected into p2 still names p2's own child here.
    EXPECT_EQ(p2->getComponent<LoaderProbe>()->alvo->path(), "p2/botao");
    ASSERT_NE(p2->transform().find("botao/luz"), nullptr);
    EXPECT_TRUE(p2->transform().find("botao/luz")->gameObject().activeSelf());
    std::vector<std::string> errors;
    const GameObject* painel = e().assets().objectTemplate("painel", errors);
    ASSERT_NE(painel, nullptr) << joined(errors);
    EXPECT_EQ(painel->getComponent<LoaderProbe>()->numero, 1);
}

TEST_F(AssetsTest, ATemplateOfSeveralObjectsCannotBeCloned) {
    std::vector<std::string> errors;
    // This overload hands its errors to the caller's list, while the one taking only a name,
    // called below, writes them to stderr. Both give null for a template with more than one root.
    EXPECT_EQ(e().assets().objectTemplate("cenario", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u) << joined(errors);
    EXPECT_EQ(errors[0], "template \"cenario\" holds several objects (3); only a template of one object can be cloned");
    testing::internal::CaptureStderr();
    EXPECT_EQ(e().assets().objectTemplate(std::string_view("cenario")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("holds several objects"), std::string::npos);
    EXPECT_TRUE(e().assets().checkAll().empty()) << "as content it is fine: " << joined(e().assets().checkAll());
}

TEST_F(AssetsTest, BadOverridesNameTheFileAndThePlace) {
    useFixture("broken");
    // Messages from checkAll start with the full path of the file. This prefix is used both to
    // pick out this scene's errors and to build the expected texts.
    const std::string file = std::string(TEST_FIXTURES) + "/broken/scenes/bad_overrides.json: ";
    // Places are written as JSON Pointers, so a slash inside a key appears as "~1": the key
    // "um/nada" is "um~1nada" in the place but plain in the message. A "." after overrides is the
    // key for the template's root. Objects 8 and 15 give two errors each, so the scene's 18
    // objects make 20 rows.
    const std::pair<const char*, const char*> cases[] = {
        {"/objects/0/overrides/fundo",
         "no object \"fundo\" in template \"caixa\" (paths start below its root; \".\" is the root)"},
        {"/objects/1/overrides/./NoSuchClass", "unknown class \"NoSuchClass\""},
        {"/objects/2/overrides/./Camera", "object \".\" has no Camera"},
        {"/objects/3/overrides/tampa/BoxCollider2D/raio",
         "BoxCollider2D has no field \"raio\" (its fields: size, offset, isTrigger, friction, bounciness)"},
        {"/objects/4/overrides/./BoxCollider2D/isTrigger", "expected a bool, got a text"},
        {"/objects/5/overrides/./cor",
         "unknown key \"cor\" of an override (it sets name, tag, layer, active, position, rotation, scale, or a "
         "component's fields by its type: {\"SpriteRenderer\": {...}})"},
        {"/objects/6/overrides/./components", "an override cannot add \"components\""},
        {"/objects/7/overrides/tampa/children", "an override cannot add \"children\""},
        {"/objects/8/name", "template \"varios\" holds several objects, so it takes no \"name\" of its own; set it on "
                            "one of them through \"overrides\""},
        {"/objects/8/position", "template \"varios\" holds several objects, so it takes no \"position\" of its own; "
                                "set it on one of them through \"overrides\""},
        {"/objects/9/overrides/um~1nada",
         "no object \"um/nada\" in template \"varios\" (paths start with the name of one of its roots)"},
        {"/objects/10/overrides/./BoxCollider2D#2", "object \".\" has only 1 BoxCollider2D"},
        {"/objects/11/overrides/gemeo", "\"gemeo\" names 2 objects in template \"caixa\"; an override needs exactly one"},
        {"/objects/12/overrides/./position", "expected a vector [x, y] or [x, y, z], got a text"},
        {"/objects/13/overrides", "only a placed template takes \"overrides\""},
        {"/objects/14/overrides/./BoxCollider2D#0",
         "expected a component type, or TYPE#N for its Nth component of that type (N from 1)"},
        {"/objects/15/overrides/tampa/HingeJoint2D", "object \"tampa\" has no HingeJoint2D"},
        {"/objects/15/overrides/./BoxCollider2D/enabled", "expected a bool, got an integer"},
        {"/objects/16/overrides", "expected {\"OBJECT PATH\": {...}, ...}, got a list"},
        {"/objects/17/components/0/modelo",
         "template \"varios\" cannot be loaded: template \"varios\" holds several objects (2); only a template of "
         "one object can be cloned"},
    };
    // The folder's other broken files report errors as well; rfind with position 0 matches only at
    // the start of the text, so only errors of bad_overrides.json are kept.
    std::vector<std::string> errors = e().assets().checkAll();
    std::vector<std::string> ours;
    for (auto& err : errors)
        if (err.rfind(file, 0) == 0) ours.push_back(err);
    for (auto& [place, message] : cases) {
        std::string want = file + place + ": " + message;
        EXPECT_NE(std::find(ours.begin(), ours.end(), want), ours.end()) << "missing: " << want << "\nin:\n" << joined(ours);
    }
    // The rows all differ and each was looked for as a whole message, so equal counts leave no
    // room for an unexpected error. A new bad object in the scene needs its row in the table.
    EXPECT_EQ(ours.size(), std::size(cases)) << "every error is one of the table's:\n" << joined(ours);
    EXPECT_FALSE(e().loadSceneNow("bad_overrides"));
    EXPECT_EQ(e().objects().size(), 0u);
}

// Numbers physics cannot take, and integers that do not fit, are load errors at their place;
// nothing half-built is left behind.
TEST_F(AssetsTest, NumbersOutOfRangeAreLoadErrorsAtTheirPlace) {
    struct Case {
        const char* object;  // one object of a scene
        const char* place;   // expected in the message
    };
    // The values sit just past a limit or far beyond it. 3.5e38 fits a double but not a float,
    // whose largest value is about 3.4e38. 2147483648 and -2147483649 are one step outside a
    // 32-bit int. 4294967296 (2^32) and 1099511627776 (2^40) have 32 zero low bits, so cutting
    // them down to an int would quietly give 0. A vector's place ends with the index of the bad
    // number; a single number has no index.
    const Case cases[] = {
        {R"({"position": [1e300, 0]})", "/objects/0/position/0: number"},
        {R"({"position": [0, 3.5e38, 0]})", "/objects/0/position/1: number"},
        {R"({"rotation": 1e300})", "/objects/0/rotation: number"},
        {R"({"scale": 3.5e38})", "/objects/0/scale: number"},
        {R"({"scale": [1, 1e300]})", "/objects/0/scale/1: number"},
        {R"({"components": [{"type": "Rigidbody2D", "mass": 1e300}]})", "/objects/0/components/0/mass: number"},
        {R"({"components": [{"type": "Rigidbody2D", "drag": -1}]})", "/objects/0/components/0/drag: expected a number of 0 or more"},
        {R"({"components": [{"type": "Rigidbody2D", "angularDrag": -0.5}]})", "/objects/0/components/0/angularDrag: expected a number of 0 or more"},
        {R"({"components": [{"type": "Rigidbody2D", "mass": -2}]})", "/objects/0/components/0/mass: expected a number of 0 or more"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 2147483648}]})", "/objects/0/components/0/sortingOrder: integer 2147483648 is out of range"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": 1099511627776}]})", "/objects/0/components/0/sortingOrder: integer"},
        {R"({"components": [{"type": "SpriteRenderer", "sortingOrder": -2147483649}]})", "/objects/0/components/0/sortingOrder: integer"},
        {R"({"layer": 4294967296})", "/objects/0/layer: integer"},
        {R"({"components": [{"type": "LoaderProbe", "ponto": [0, 0, 1e39]}]})", "/objects/0/components/0/ponto/2: number"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"({"objects": [)") + c.object + "]}";
        std::string all = joined(loadJson(text));
        EXPECT_NE(all.find(c.place), std::string::npos) << c.object << "\ngave:\n" << all;
        // Checked in every round: no row may leave an object behind, or the rows after it would
        // fail here too.
        EXPECT_EQ(e().objects().size(), 0u) << c.object;
    }
    // The limits themselves still load.
    EXPECT_EQ(joined(loadJson(R"({"objects": [{"position": [1e6, -1e6], "components": [
        {"type": "Rigidbody2D", "mass": 0, "drag": 0},
        {"type": "SpriteRenderer", "sortingOrder": -2147483648}]}]})")), "");
}

TEST_F(AssetsTest, NestingDeeperThanTheLimitIsALoadErrorNotACrash) {
    // Builds a chain of single children. The first loop opens one child for each level below the
    // root, the second closes them, and the last text closes the root, the list and the scene. A
    // depth of 2 gives {"objects": [{"name": "n", "children": [{"name": "n"}]}]}.
    auto nested = [](int depth) {
        std::string s = R"({"name": "n")";
        for (int i = 1; i < depth; ++i) s += R"(, "children": [{"name": "n")";
        for (int i = 1; i < depth; ++i) s += "}]";
        return std::string(R"({"objects": [)") + s + "}]}";
    };
    // 64 levels must load and 2000 must be refused with a message; the two depths bracket the
    // limit without fixing its exact value.
    EXPECT_EQ(joined(loadJson(nested(64))), "");
    std::string all = joined(loadJson(nested(2000)));
    EXPECT_NE(all.find("levels deep"), std::string::npos) << all.substr(0, 400);
}

// Slips that load but cannot work are warned about, each with its file and object, and nothing else is.
TEST_F(AssetsTest, ContentThatLoadsButCannotWorkIsWarnedAbout) {
    useFixture("slips");
    // Slips are not errors: checkAll stays empty for this folder, and they come only from
    // checkWarnings.
    EXPECT_EQ(joined(e().assets().checkAll()), "");
    std::vector<std::string> warnings = e().assets().checkWarnings();
    std::string all = joined(warnings);
    const char* expected[] = {
        "slips.json: object \"caixa\": BoxCollider2D of size 0",
        "slips.json: object \"roda\": CircleCollider2D of radius -1",
        "slips.json: object \"risco\": PolygonCollider2D with 2 distinct points",
        "slips.json: object \"botao\": state machine \"botao\" animates \"brilho\", which is not below it",
        "slips.json: no Camera in the scene",
    };
    for (const char* want : expected) EXPECT_NE(all.find(want), std::string::npos) << "missing: " << want << "\nin:\n" << all;
    // With the count equal to the table's, one extra warning fails the test, so a slip added to
    // the folder needs a row above.
    EXPECT_EQ(warnings.size(), std::size(expected)) << all;
}
