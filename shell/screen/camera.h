// Looks up the scene's main camera on start.
#pragma once

#include "platform/api.h"

class camera : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> cam;

    void start() override;
};
