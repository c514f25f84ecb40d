// The camera of the steering game: it follows the character across the wide field, carrying
// the game's buttons with it so that they stay in their corners, and the lawn behind it all.
#pragma once

#include "platform/api.h"

class jogo2_7camera : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> alvo;       // the character
    eng::Ref<eng::Transform> interface;  // the buttons, carried along
    eng::Ref<eng::Transform> fundo;      // the lawn behind everything, carried along

    void start() override;
    void lateUpdate() override;
};
