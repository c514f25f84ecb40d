// The hammer of a whack-a-mole hit: it shows for half a second, then goes.
#pragma once

#include "platform/api.h"

class jogo2_6martelo : public eng::Behaviour {
public:
    void start() override { eng::scene::destroy(&gameObject(), 0.5); }
};
