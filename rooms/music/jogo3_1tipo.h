// A type button of the keyboard (scene "jogo3_1", objects "tipo1" .. "tipo4"): a press on a
// button that is not lit chooses its type.
#pragma once

#include "platform/api.h"

class jogo3_1tipo : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // this button's state machine, the one the controller drives

    void onPress() override;
};
