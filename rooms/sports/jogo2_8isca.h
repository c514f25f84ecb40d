// The bait on the fishing hook (scene "jogo2_8"): a fish that touches it hangs on; back at the rod
// tip the fish vanishes and a second later swims back into the lake.
#pragma once

#include "platform/api.h"

class jogo2_8isca : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> peixe;  // the fish caught; empty when none

    void start() override;
    void update() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    bool emCasa() const;
    eng::Routine resetar();

    eng::Ref<eng::CircleCollider2D> cc2d;
    bool reset = false;
    eng::Ref<eng::AudioSource> som;
};
