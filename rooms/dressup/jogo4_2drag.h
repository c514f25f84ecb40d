// A toy soldier (scene "jogo4_2"): dragged out of its box onto the floor. The first time it is
// put down its place in the box is refilled with a fresh copy; put down more than 5.5 to either
// side it is thrown away. Lower soldiers are drawn over the ones behind them.
#pragma once

#include <string_view>

#include "platform/api.h"

class jogo4_2drag : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> soldado;  // this kind's template; after a release, the copy just made
    bool nacaixa = true;                // standing at its place in the box, not yet taken out

    static constexpr float kBorda = 5.5f;  // past this, to either side, a soldier let go is thrown away

    void start() override;
    void update() override;
    void onDrag() override;
    void onRelease() override;

    // The template of a soldier's name ("soldadinho1_3" -> "soldadinho3"), or "" for another name.
    static std::string_view molde(std::string_view nome);
    // The soldier's name of a template object, or "" when it is none of the eight.
    static std::string_view nomeDoMolde(const eng::GameObject* molde);

private:
    eng::Ref<eng::SpriteRenderer> sr;
    int ordem = 0;  // own world y, rounded
    float x = 0;    // the place it was made at
    float y = 0;
};
