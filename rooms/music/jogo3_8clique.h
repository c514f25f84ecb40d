// A type button of the seven-key instrument (scene "jogo3_8", objects "tipo1" .. "tipo3"): a
// press chooses its voice. Any finger that lands on it presses it, so a child holding a key
// with one hand changes the voice with the other.
#pragma once

#include "platform/api.h"

class jogo3_8clique : public eng::Behaviour {
public:
    void update() override;
    void onPress() override;

private:
    void escolher();
};
