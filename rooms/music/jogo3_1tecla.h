// A key of the keyboard (scene "jogo3_1", objects "tecla1" .. "tecla12"): a finger landing or
// sliding on it plays its note in the chosen type's voice; grey while a finger rests on it.
#pragma once

#include "platform/api.h"

class jogo3_1tecla : public eng::Behaviour {
public:
    void start() override;
    void update() override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

private:
    eng::Ref<eng::AudioSource> som;    // own
    eng::Ref<eng::SpriteRenderer> sr;  // own
};
