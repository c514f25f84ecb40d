// Content files: scenes, templates, references, and the errors that name the file and place.
#include "harness.h"

using namespace eng;
using testing_support::EngineTest;

namespace {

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
ENG_BEHAVIOUR(LoaderProbe, alvo, proprio, modelo, numero, cor, ligado, nome, ponto)

class AssetsTest : public EngineTest {};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x + "\n";
    return s;
}

}  // namespace

TEST_F(AssetsTest, ASceneFileBuildsObjectsFieldsAndReferences) {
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
    EXPECT_NEAR(p->cor.g, 128 / 255.f, 1e-6);
    EXPECT_EQ(p->ponto, Vec3(1, 2, 3));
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
    EXPECT_EQ(cp->alvo->transform().parent(), &c->transform());
}

TEST_F(AssetsTest, ATemplatePlacedInASceneTakesItsOwnNameAndPlace) {
    ASSERT_TRUE(e().loadSceneNow("refs"));
    GameObject* dedo = find("dedo");
    ASSERT_NE(dedo, nullptr);
    EXPECT_NEAR(dedo->transform().position().x, 3, 1e-6);
    EXPECT_NEAR(dedo->transform().localScale().x, 0.5, 1e-6) << "the template's own values stay";
    auto* p = dedo->getComponent<LoaderProbe>();
    EXPECT_EQ(p->numero, 3);
    ASSERT_TRUE(p->alvo);
    EXPECT_EQ(p->alvo->transform().parent(), &dedo->transform()) << "its references name its own parts";
}

TEST_F(AssetsTest, LoadErrorsNameTheFileThePlaceAndTheFault) {
    EngineOptions o;
    o.assetDir = std::string(TEST_FIXTURES) + "/broken";
    engine.reset();
    engine = std::make_unique<Engine>(o);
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
    EXPECT_EQ(e().objects().size(), 0u);
}

TEST_F(AssetsTest, ResourcePathsCannotLeaveTheContentFolder) {
    const char* bad[] = {"../etc/passwd", "/etc/passwd", "a/../../b", "a//b", "", "fx/", "nul\x01", "a\\b"};
    for (const char* p : bad) EXPECT_FALSE(Assets::validPath(p)) << p;
    const char* good[] = {"btmuteon", "fx/toque1", "brinquedo9_6", "tremlavanca0-01", "a b/c.d"};
    for (const char* p : good) EXPECT_TRUE(Assets::validPath(p)) << p;
    testing::internal::CaptureStderr();
    EXPECT_EQ(e().assets().sprite("../scenes/refs"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a valid resource path"), std::string::npos);
}

TEST_F(AssetsTest, AMissingResourceIsReportedOnceAndCachedAsMissing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(e().assets().clip("fx/nada"), nullptr);
    EXPECT_EQ(e().assets().clip("fx/nada"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("fx/nada"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "said once: " << err;
}
