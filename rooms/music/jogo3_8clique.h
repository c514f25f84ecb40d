// A type button of the seven-key instrument (scene "jogo3_8", objects "tipo1" .. "tipo3"): a
// press chooses its voice.
#pragma once

#include "platform/api.h"

class jogo3_8clique : public eng::Behaviour {
public:
    void onPress() override;
};
