// The baby (scene "jogo4_5"): cries after 10 s with nothing touching it, or when tapped; calms
// down while something (the pacifier) touches it.
#pragma once

#include "platform/api.h"

class jogo4_5controle : public eng::Behaviour {
public:
    float tempo = 0;                         // seconds since the baby was last calmed
    eng::Ref<eng::SpriteRenderer> rosto;     // the face
    eng::Ref<eng::AudioSource> som;          // crying
    eng::Ref<eng::AudioSource> som2;         // a sound that crying silences
    eng::Ref<eng::Animator> cabeca;          // the head: "anim" while crying

    void update() override;
    void onPress() override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

private:
    void chorar();
    bool parou = false;  // something touches the baby: the count waits
};
