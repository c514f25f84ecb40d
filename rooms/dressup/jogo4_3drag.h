// An emergency vehicle (scene "jogo4_3"): pushed left and right along its road while its siren
// sounds and its lights flash ("on"); let go, the lights stop ("off") and so does the siren.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo4_3drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;  // the vehicle's player; its clip is set on press

    void start() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    eng::Ref<eng::Animator> anim;
    arrasto::Gesto gesto;  // `inicio`: the press point (cliqueinicial)
};
