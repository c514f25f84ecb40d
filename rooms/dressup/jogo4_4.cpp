#include "rooms/dressup/jogo4_4.h"

#include "rooms/common/cena.h"
#include "rooms/common/toque.h"

ENG_CLASS_STATE(jogo4_4, carro, 1)

void jogo4_4::start() {
    carro = 1;
    bt = getComponent<eng::Animator>();
}

namespace {
void mostrar(eng::Ref<eng::GameObject>& g, bool sim) {
    if (g) g->setActive(sim);
}
}  // namespace

// The cars of the hidden track go first, then the shown track's chosen car comes on, so that
// the lookups below find only the car on show.
void jogo4_4::update() {
    if (eng::scene::find("pista1")) {
        mostrar(carro2_1, false);
        mostrar(carro2_2, false);
        mostrar(carro2_3, false);
        mostrar(carro1, carro == 1);
        mostrar(carro2, carro == 2);
        mostrar(carro3, carro == 3);
    } else {
        mostrar(carro1, false);
        mostrar(carro2, false);
        mostrar(carro3, false);
        mostrar(carro2_1, carro == 1);
        mostrar(carro2_2, carro == 2);
        mostrar(carro2_3, carro == 3);
    }
    carropista = cena::componente<eng::Animator>("carro");
    roda1 = cena::componente<eng::Animator>("roda1");
    roda2 = cena::componente<eng::Animator>("roda2");
    bool correndo = carropista && carropista->currentStateName() == "carroanim";
    if (roda1) roda1->setEnabled(correndo);
    if (roda2) roda2->setEnabled(correndo);
}

// Before the first frame has found the car (or with no car on show) there is nothing to start.
void jogo4_4::onPress() {
    if (!toque::emRepouso(*bt)) return;
    if (!carropista || carropista->currentStateName() == "carroanim") return;
    som->play();
    bt->play("clique");
    carropista->play("carroanim");
}

ENG_BEHAVIOUR(jogo4_4, carropista, som, roda1, roda2, carro1, carro2, carro3, carro2_1, carro2_2, carro2_3)
