// A bowling pin (scene "jogo2_1"): touched by the ball while standing, it plays its fall.
#pragma once

#include "platform/api.h"

class jogo2_1pino : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;  // the pin's state machine: "normal" and its fall

    // The pins by name, and the fall each plays.
    static constexpr const char* kNomes[5] = {"brinquedo9_0", "brinquedo9_1", "brinquedo9_2", "brinquedo9_3", "brinquedo9_5"};
    static constexpr const char* kEstados[5] = {"pino1", "pino2", "pino3", "pino4", "pino6"};

    void onOverlapBegin(eng::Collider2D& other) override;
};
