// A picture of the shape sorter (scene "jogo3_5") that follows the square: hidden while a
// piece is dragged and the square is away from its target, shown once nothing is dragged and
// the square sits on it.
#pragma once

#include "platform/api.h"

class jogo3_peca : public eng::Behaviour {
public:
    void start() override;
    void update() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;  // own
};
