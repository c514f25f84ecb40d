#include "shell/banner/BannerWrapper.h"

#include <cctype>

#include <nlohmann/json.hpp>

namespace {

bool hex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

}  // namespace

bool BannerWrapper::lerConfig(const nlohmann::json& j, Config& out, std::string& error) {
    // static: GCC 12 warns falsely (-Warray-bounds) on appending to a local string it can see whole.
    static const std::string file = "config/ads.json";
    if (!j.is_object()) {
        error = file + ": expected an object {\"adUnitId\": ..., \"testDevices\": [..., ...]}";
        return false;
    }
    if (!j.contains("adUnitId") || !j["adUnitId"].is_string() || j["adUnitId"].get<std::string>().empty()) {
        error = file + ": /adUnitId: expected the ad unit id as a text";
        return false;
    }
    if (!j.contains("testDevices") || !j["testDevices"].is_array() || j["testDevices"].size() != 2) {
        error = file + ": /testDevices: expected a list of two test device ids";
        return false;
    }
    Config c;
    c.adUnitId = j["adUnitId"].get<std::string>();
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& d = j["testDevices"][i];
        if (!d.is_string() || !hex32(d.get<std::string>())) {
            error = file + ": /testDevices/" + std::to_string(i) + ": expected 32 upper-case hexadecimal digits";
            return false;
        }
        c.testDevices.push_back(d.get<std::string>());
    }
    out = std::move(c);
    return true;
}

void BannerWrapper::start() {
    Config c;
    std::string error;
    // Broken settings still give a banner (with empty ids), and say what is wrong.
    if (!lerConfig(engine().assets().config("ads"), c, error)) {
        eng::reportError(error);
        if (c.testDevices.size() < 2) c.testDevices.resize(2);
    }
    eng::BannerClient& ads = engine().banner();
    bannerView = ads.create(c.adUnitId, eng::BannerSize::Standard, eng::AdPosition::TopRight);
    eng::AdRequest request = eng::AdRequestBuilder().addTestDevice(c.testDevices[0]).addTestDevice(c.testDevices[1]).build();
    ads.load(bannerView, request);
}

void BannerWrapper::update() {
    // One of the two every frame; the client takes repeats in its stride.
    if (eng::scene::activeName() == "menu") engine().banner().hide(bannerView);
    else engine().banner().show(bannerView);
}

ENG_BEHAVIOUR(BannerWrapper)

// A content check fails on a missing or broken config/ads.json, which the game would only
// notice on its first frame.
static const bool adsChecked = [] {
    eng::Assets::addContentCheck([](eng::Assets& assets, std::vector<std::string>& errors) {
        nlohmann::json j;
        std::string error;
        BannerWrapper::Config c;
        if (!assets.readConfig("ads", j, error) || !BannerWrapper::lerConfig(j, c, error)) errors.push_back(error);
    });
    return true;
}();
