// The handset of the toy phone (scene "jogo1_8"): a press answers a ringing phone with the
// caller's tune, a sideways drag lifts and carries it, letting go hangs it up again.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo8_drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> musica;  // the phone's voice, shared with the buttons

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    arrasto::Gesto gesto;  // the press point: `cliqueinicial`
    eng::Vec3 posicaoinicio{};
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::Animator> anim;
    bool atendeu = false;
};
