// A pupil of the toy's eyes (scene "jogo1_2"): while the screen is touched it creeps toward the
// finger, inside its own small box.
#pragma once

#include "platform/api.h"

class jogo1_olho : public eng::Behaviour {
public:
    void start() override {}
    void update() override;

    struct Limites {
        const char* nome;
        float direita;   // x moves right while below
        float esquerda;  // x moves left while above
        float cima;      // y moves up while below
        float baixo;     // y moves down while above
    };
    static const Limites pupilas[2];

private:
    float x = 0;
    float y = 0;
};
