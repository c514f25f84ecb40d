// A type button of the keyboard (scene "jogo3_1", objects "tipo1" .. "tipo4"): a press on a
// button that is not lit chooses its type. Any finger that lands on it presses it, so a child
// holding a key with one hand changes the voice with the other.
#pragma once

#include "platform/api.h"

class jogo3_1tipo : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // this button's state machine, the one the controller drives

    void update() override;
    void onPress() override;

private:
    void escolher();
};
