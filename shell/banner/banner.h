// Placed in the scenes: makes sure the banner holder exists (one per run).
#pragma once

#include "platform/api.h"

class banner : public eng::Behaviour {
public:
    static constexpr const char* kHolder = "myBannerAdObject";
    void start() override;
};
