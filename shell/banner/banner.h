// In every scene: the first scene of the run makes the banner holder (with its `BannerWrapper`)
// and keeps it across scene loads; later scenes find it there.
#pragma once

#include "platform/api.h"

class banner : public eng::Behaviour {
public:
    static constexpr const char* kHolder = "myBannerAdObject";
    void start() override;
};
