// The creature of the whack-a-mole (scene "jogo2_6"): it pops up out of one of five holes; a tap
// brings a hammer down on it and sends it down, and left alone for 3 s it goes down by itself.
// Half a second later it comes up at a random hole with a random look.
#pragma once

#include "platform/api.h"

class jogo2_6bixo : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;        // states "sobe1".."sobe5", triggers "subir1".."subir5", "desce"
    eng::Ref<eng::GameObject> martelo;   // the hammer, kept inactive: each hit activates a copy
    float x = 0, y = 0;                  // the hammer's offset from the creature
    eng::Ref<eng::AudioSource> som;      // hit and missed sounds

    void start() override;
    void update() override;
    void onPress() override;

private:
    void cores();
    eng::Routine rand();

    int random = 0;
    float tempo = 0;
    eng::Ref<eng::SpriteRenderer> sr;
    bool bateu = false;
};
