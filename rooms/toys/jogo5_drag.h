// A toy animal (scene "jogo1_5"): a touch plays its voice, a drag carries it anywhere, and
// letting go after a real drag plays the drop sound.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo5_drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> efeito;  // the sound player of "efeito", shared by all animals

    void start() override;
    void update() override {}
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    arrasto::Gesto gesto;  // `tempo` carries over short taps
};
