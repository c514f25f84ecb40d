// The arrow of the archery game: it sticks in whatever it hits, which plays its "acerto".
#pragma once

#include "platform/api.h"

class jogo2_3flecha : public eng::Behaviour {
public:
    static bool acertou;            // from a hit until the arrow is back on the bow
    eng::Ref<eng::AudioSource> som;  // the hit sound

    void onContactBegin(const eng::Collision2D& c) override;
};
