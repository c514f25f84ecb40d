// The buttons of the room screens: a table from the button's own name to the scene it opens.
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
