// The menu intro: shown once per run, then the menu proper takes its place.
#pragma once

#include "platform/api.h"

class controlemenu : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> splash;  // the intro animation, final state "fim"
    eng::Ref<eng::Animator> menu;    // the menu proper; its object starts inactive
    int animmenu = 0;                // settings "animmenu" as it was when the scene started

    void start() override;
    void update() override;
};
