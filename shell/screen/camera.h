// In the menu and the rooms: looks up the camera of "Main Camera" on start. No behaviour reads
// what it finds.
#pragma once

#include "platform/api.h"

class camera : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> cam;

    void start() override;
};
