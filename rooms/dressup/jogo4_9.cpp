/*
 * Looks the object's name up in a table of garments and gives the matching sprite to `roupa`, so
 * that a new garment replaces the one on that layer.
 */
#include "rooms/dressup/jogo4_9.h"

#include "rooms/common/cena.h"

// The click player belongs to another object, so it is looked up once here, ready for onPress.
void jogo4_9::start() { clique = cena::componente<eng::AudioSource>("som"); }

void jogo4_9::onPress() {
    // The worn garments take themselves off; the buttons dress the figure.
    static const char* const roupas[15][2] = {
        {"camisa", ""},
        {"calca", ""},
        {"sapato", ""},
        {"camisa1", "troca_camisa1"},
        {"camisa2", "troca_camisa2"},
        {"camisa3", "troca_camisa3"},
        {"calca1", "troca_calca1"},
        {"calca2", "troca_calca2"},
        {"calca3", "troca_calca3"},
        {"vestido1", "troca_vestido1"},
        {"vestido2", "troca_vestido2"},
        {"vestido3", "troca_vestido3"},
        {"sapato1", "troca_sapato1"},
        {"sapato2", "troca_sapato2"},
        {"sapato3", "troca_sapato3"},
    };
    clique->play();
    for (const auto& r : roupas) {
        // A name outside the table clicks but leaves the layer alone; "camisa2" puts on
        // "troca_camisa2".
        if (name() != r[0]) continue;
        roupa->setSprite(*r[1] ? eng::resources::sprite(r[1]) : nullptr);
    }
}

ENG_BEHAVIOUR(jogo4_9, roupa)
