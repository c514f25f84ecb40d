// The horn car (scene "jogo1_3"): a tap honks, a push moves it along its road.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo1_carrinho : public eng::Behaviour {
public:
    void start() override;
    void update() override {}
    void onDrag() override;
    void onRelease() override;

    static constexpr float kEstrada = -1.35f;  // the car runs along this y

private:
    eng::Ref<eng::AudioSource> buzina;
    arrasto::Gesto gesto;  // `tempo`: drag time of this press
};
