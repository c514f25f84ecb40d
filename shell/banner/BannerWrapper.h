// The banner of the run: created and requested once, shown in every scene but the menu.
// Unit id and test devices come from config/ads.json:
//   {"adUnitId": "...", "testDevices": ["32 HEX DIGITS", "32 HEX DIGITS"]}
#pragma once

#include <string>
#include <vector>

#include "platform/api.h"

class BannerWrapper : public eng::Behaviour {
public:
    eng::BannerHandle bannerView = 0;

    void start() override;
    void update() override;

    struct Config {
        std::string adUnitId;
        std::vector<std::string> testDevices;  // two, in their order
    };
    // Reads the banner settings; a fault is described in `error` (file and place).
    static bool lerConfig(const nlohmann::json& j, Config& out, std::string& error);
};
