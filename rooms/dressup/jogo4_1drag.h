// A boat (scene "jogo4_1"): a press sounds its horn on the shared player "efeito"; after a short
// hold it follows the finger anywhere on the water.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo4_1drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> efeito;  // the player of "efeito", shared by every boat

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    arrasto::Gesto gesto;  // `tempo` carries over short drags
};
