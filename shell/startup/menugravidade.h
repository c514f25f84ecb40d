// A decoration of the menu intro: falls with a random gravity and spin, and goes when it has
// left the screen. On a later visit of the run it goes at once.
#pragma once

#include "platform/api.h"

class menugravidade : public eng::Behaviour {
public:
    float minimogravidade = 0.2f;  // bounds of the random gravity scale
    float maximogravidade = 1.0f;
    float rotacao = 0;             // the torque is drawn from [-rotacao, rotacao]
    eng::Ref<eng::Rigidbody2D> rb2d;
    int menu = 0;                  // settings "animmenu" when the decoration started

    void start() override;
    void update() override;
};
