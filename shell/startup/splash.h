// The splash scene: clears the once-per-run keys and moves on to the menu when its
// start-up animation has played.
#pragma once

#include "platform/api.h"

class splash : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> splashanim;  // the start-up animation; its state "splash2" ends the splash

    void start() override;
    void update() override;
};
