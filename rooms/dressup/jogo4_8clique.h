// A part of the doll that a tap takes off (scene "jogo4_8"): the eye shadow, the earrings, the
// head accessory or the cheeks ("boneca_b1"); a button of the same part puts it back.
#pragma once

#include "platform/api.h"

class jogo4_8clique : public eng::Behaviour {
public:
    void start() override;
    void onPress() override;

private:
    eng::Ref<eng::SpriteRenderer> sr;
};
