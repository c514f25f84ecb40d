// The back button of every game: opens the room that the active game belongs to.
#pragma once

#include "platform/api.h"

class botaovoltar : public eng::Behaviour {
public:
    void onRelease() override;
};
