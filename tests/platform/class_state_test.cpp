// Class-wide values registered with the engine: each new engine is a new run of the app and
// starts every one of them again; within a run they keep whatever was written, across loads.
#include <functional>
#include <string>

#include "harness.h"

using namespace eng;
using testing_support::EngineTest;
using testing_support::fixtureContent;

namespace {

// Something a class-wide reference can hold that no engine owns, so it outlives every engine.
class Marker : public Object {};

// Starts that are not the types' defaults, so a value merely zeroed would not pass.
class Placar : public Behaviour {
public:
    static int pontos;
    static bool aceso;
    static float velocidade;
    static std::string nome;
    static Ref<Marker> guardado;
};
ENG_BEHAVIOUR(Placar)
ENG_CLASS_STATE(Placar, pontos, 3)
ENG_CLASS_STATE(Placar, aceso, true)
ENG_CLASS_STATE(Placar, velocidade, 1.5f)
ENG_CLASS_STATE(Placar, nome, "inicio")
ENG_CLASS_STATE(Placar, guardado, {})

// A class that no scene of any test holds and no test creates.
class Esquecida : public Behaviour {
public:
    static int vezes;
};
ENG_BEHAVIOUR(Esquecida)
ENG_CLASS_STATE(Esquecida, vezes, 7)

Marker g_marker;

struct Valor {
    const char* nome;
    std::function<void()> mudar;
    std::function<bool()> noInicio;
};
const Valor kValores[] = {
    {"int", [] { Placar::pontos = 40; }, [] { return Placar::pontos == 3; }},
    {"bool", [] { Placar::aceso = false; }, [] { return Placar::aceso; }},
    {"float", [] { Placar::velocidade = -2; }, [] { return Placar::velocidade == 1.5f; }},
    {"text", [] { Placar::nome = "fim"; }, [] { return Placar::nome == "inicio"; }},
    // The marker is alive throughout: an empty reference afterwards is the reset, not expiry.
    {"reference", [] { Placar::guardado = &g_marker; }, [] { return !Placar::guardado; }},
};

void mudarTodos() {
    for (const Valor& v : kValores) {
        v.mudar();
        ASSERT_FALSE(v.noInicio()) << v.nome << ": the change did not take";
    }
}

class ClassStateRun : public EngineTest {};

EngineOptions fixtureOptions() {
    EngineOptions o;
    o.assetDir = fixtureContent();
    return o;
}

}  // namespace

// Whatever the run before left, and however many runs came before.
TEST(ClassState, EachNewEngineStartsEveryValueAgain) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        mudarTodos();
        Engine e(fixtureOptions());
        for (const Valor& v : kValores) EXPECT_TRUE(v.noInicio()) << v.nome;
    }
}

// Written during a run, as a game's buttons do, the values outlive frames and scene loads, a
// scene with objects of the class too.
TEST_F(ClassStateRun, KeepsItsValuesAcrossFramesAndLoads) {
    ASSERT_TRUE(loadJson(R"({"objects": [{"name": "placar", "components": [{"type": "Placar"}]}]})").empty());
    frames(2);
    mudarTodos();
    frames(2);
    ASSERT_TRUE(e().loadSceneNow("two_b"));
    frames(2);
    EXPECT_EQ(find("placar"), nullptr);
    ASSERT_TRUE(e().loadSceneNow("two_a"));
    frames(2);
    for (const Valor& v : kValores) EXPECT_FALSE(v.noInicio()) << v.nome;
}

// The engine knows the values from their registration, not from the objects it has made.
TEST(ClassState, AClassNothingHasUsedStartsAgainToo) {
    Esquecida::vezes = 0;
    Engine e(fixtureOptions());
    EXPECT_EQ(Esquecida::vezes, 7);
}
