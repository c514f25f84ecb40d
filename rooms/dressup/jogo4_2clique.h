// A soldier maker (scene "jogo4_2"): a press makes a new soldier on the floor under the finger,
// which follows the finger until it lifts.
#pragma once

#include "platform/api.h"

class jogo4_2clique : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> soldado;  // the template to copy

    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    eng::Ref<eng::GameObject> novo;  // the soldier this press made
};
