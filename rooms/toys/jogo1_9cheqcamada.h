// Sits in the carrying game (scene "jogo1_9"); it has no work of its own.
#pragma once

#include "platform/api.h"

class jogo1_9cheqcamada : public eng::Behaviour {
public:
    void start() override {}
    void update() override {}
};
