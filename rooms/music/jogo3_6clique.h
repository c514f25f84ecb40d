// A bell of the bells (scene "jogo3_6"): a finger landing on it rings it; grey while touched.
#pragma once

#include "platform/api.h"

class jogo3_6clique : public eng::Behaviour {
public:
    void start() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

private:
    eng::Ref<eng::AudioSource> som;    // own
    eng::Ref<eng::SpriteRenderer> sr;  // own
};
