// The buttons of the room screens: the button's own name says the scene it opens ("menu",
// "menu2", "voltar1", or a game's tile "qRbG" as the catalogue of rooms names it).
// The button named "mutar" is the mute button instead: it steps the stored setting on release
// and shows it with its icon every frame.
#pragma once

#include "platform/api.h"

class cliquequarto : public eng::Behaviour {
public:
    int mutar = 0;              // settings "mutar" as read in the latest frame (mute button)
    eng::Ref<eng::UIImage> sr;  // the mute button's own image

    void update() override;
    void onRelease() override;
};
