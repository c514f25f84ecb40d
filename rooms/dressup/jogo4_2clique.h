// A soldier maker (scene "jogo4_2"): a press makes a new soldier on the floor under the finger,
// which follows the finger until it lifts. A quick tap leaves it on the floor beside the ones
// it made before, and only the newest few stay: the oldest goes for each one past them.
#pragma once

#include <vector>

#include "platform/api.h"

class jogo4_2clique : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> soldado;  // the template to copy
    float chao = 0;                     // the floor line's world y, where a new soldier stands

    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

    static constexpr std::size_t kMaximo = 8;  // soldiers of the maker's kept at once
    static constexpr float kPasso = 1.3f;      // a soldier's width and a little: one spot on the floor

private:
    // A free spot on the floor line, from the press point rightwards, for a soldier left where
    // it was made.
    void darUmPasso(eng::GameObject& g);

    eng::Ref<eng::GameObject> novo;              // the soldier this press made
    eng::Vec3 apertou{};                         // the pointer at the press
    std::vector<eng::Ref<eng::GameObject>> feitos;  // the soldiers made, oldest first
};
