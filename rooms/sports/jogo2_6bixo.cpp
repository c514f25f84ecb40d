#include "rooms/sports/jogo2_6bixo.h"

#include <string>

void jogo2_6bixo::start() { sr = getComponent<eng::SpriteRenderer>(); }

// The miss timer only runs while the scene shows its "tempo" object.
void jogo2_6bixo::update() {
    if (eng::scene::find("tempo")) tempo += eng::time::deltaTime();
    if (tempo > 3 && eng::scene::find("tempo")) {
        anim->setTrigger("desce");
        som->setClip(eng::resources::clip("fx/martelo_fail"));
        if (!som->isPlaying()) som->play();
        startRoutine(rand());
        tempo = 0;
    }
}

// The hammer is a copy of the inactive template, activated here: the template itself never
// plays, so it is never destroyed and every hit finds it.
void jogo2_6bixo::onPress() {
    tempo = 0;
    if (bateu) return;
    som->setClip(eng::resources::clip("fx/splash"));
    if (!som->isPlaying()) som->play();
    eng::Vec3 p = transform().position();
    if (martelo) {
        eng::GameObject* copia = eng::scene::clone(*martelo, {p.x + x, p.y + y, 0});
        copia->setActive(true);
    }
    anim->setTrigger("desce");
    startRoutine(rand());
    bateu = true;
}

void jogo2_6bixo::cores() {
    static const char* const visuais[5] = {"marte4", "marte5", "marte6", "marte7", "marte8"};
    sr->setSprite(eng::resources::sprite(visuais[eng::random::range(1, 5) - 1]));
}

eng::Routine jogo2_6bixo::rand() {
    co_await eng::waitFor(0.5);
    cores();
    tempo = 0;
    for (int i = 1; i <= 5; ++i) anim->resetTrigger("subir" + std::to_string(i));
    random = eng::random::range(1, 5);
    bateu = false;
    anim->play("sobe" + std::to_string(random));
    tempo = 0;
}

ENG_BEHAVIOUR(jogo2_6bixo, anim, martelo, x, y, som)
