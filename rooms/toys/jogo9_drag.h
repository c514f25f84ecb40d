// A toy of the carrying game (scene "jogo1_9"): dragged sideways it follows the finger; a car
// ("carro") that comes onto it rides along from then on.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo9_drag : public eng::Behaviour {
public:
    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;
    void onContactBegin(const eng::Collision2D&) override {}

private:
    arrasto::Gesto gesto;  // the press point: `cliqueinicial`
    eng::Ref<eng::SpriteRenderer> sr;
};
