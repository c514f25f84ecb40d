#include "shell/music/musica.h"

ENG_CLASS_STATE(musica, _instance, {})

void musica::awake() {
    som = getComponent<eng::AudioSource>();
    if (_instance) {
        // A second copy: silent, so that not even its first frame is heard, and gone at the end of it.
        if (som) som->setVolume(0);
        eng::scene::destroy(&gameObject());
    } else {
        _instance = this;
        // A muted app stays silent from its very first sound, not from the first frame on.
        if (som) som->setVolume(volumePara(eng::settings::getInt("mutar")));
    }
    eng::scene::keepAcrossLoads(&gameObject());
}

void musica::update() {
    mute = eng::settings::getInt("mutar");
    som->setVolume(volumePara(mute));
}

ENG_BEHAVIOUR(musica)
