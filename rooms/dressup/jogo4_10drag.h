// A piece of the free arrangement (scene "jogo4_10"): dragged anywhere, left where it is dropped;
// a piece lower on the screen is drawn over the ones above it.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo4_10drag : public eng::Behaviour {
public:
    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
    int ordem = 0;          // own world y, rounded
    arrasto::Gesto gesto;   // `inicio`: the press point (cliqueinicial)
};
