// A toy by the baby (scene "jogo4_5"): a tap wobbles it, or, for "rir", makes the baby laugh;
// nothing happens while the baby's crying sounds.
#pragma once

#include "platform/api.h"

class jogo4_5clique : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> rirsom;  // laughter
    eng::Ref<eng::AudioSource> choro;   // the crying player (only asked whether it plays)

    void start() override;
    void onPress() override;

private:
    eng::Ref<eng::Animator> anim;
};
