// Face builder (scene "jogo1_4"): owns the mouth and eye shape counters that the four arrow
// buttons step, and keeps them within the ten shapes.
#pragma once

#include "platform/api.h"

class controlejogo4 : public eng::Behaviour {
public:
    static int boca;  // mouth shape, 1 .. 10 between frames
    static int olho;  // eye shape, 1 .. 10 between frames

    void start() override;
    void update() override;
};
