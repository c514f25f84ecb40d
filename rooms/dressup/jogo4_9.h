// Clothes (scene "jogo4_9"): on every clothing button and every worn garment. A tap clicks and
// puts the button's garment on the figure's layer `roupa`, or takes off the worn garment the
// child sees under the finger.
#pragma once

#include "platform/api.h"

class jogo4_9 : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> roupa;  // the clothing layer this object changes

    void start() override;
    void onPress() override;

private:
    eng::Ref<eng::AudioSource> clique;  // the player of "som"
};
