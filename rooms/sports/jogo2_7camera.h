// The camera of the steering game: it follows the character across the wide field, carrying
// the game's buttons with it so that they stay in their corners.
#pragma once

#include "platform/api.h"

class jogo2_7camera : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> alvo;       // the character
    eng::Ref<eng::Transform> interface;  // the buttons, carried along

    void start() override;
    void lateUpdate() override;
};
