/*
 * Keeps the state of one banner at a time: create issues a handle, and load, show and hide log
 * every call but change state only when given that current handle.
 */
#include "platform/ads/banner.h"

namespace eng {

BannerClient::ScreenRect BannerClient::screenRect(float w, float h) {
    float dp = pixelsPerDp(w, h);
    // At 1280 x 720 a dp is 1.8 pixels, so the box starts at (704, 630).
    return {w - kWidthDp * dp, h - kHeightDp * dp, w, h};
}

void BannerClient::record(std::string call) {
    if (calls_.size() >= kMaxCalls) calls_.pop_front();
    calls_.push_back(std::move(call));
}

BannerHandle BannerClient::create(const std::string& unitId, BannerSize, AdPosition) {
    // Counts up from 1, so handles of earlier banners stop matching.
    handle_ = ++nextHandle_;
    unitId_ = unitId;
    shown_ = false;
    loaded_ = false;
    record("create " + unitId + " standard top-right");
    return handle_;
}

void BannerClient::load(BannerHandle banner, const AdRequest& request) {
    std::string devices;
    for (auto& d : request.testDevices) devices += " " + d;
    record("load" + devices);
    if (banner == handle_ && banner != 0) loaded_ = true;
}

void BannerClient::show(BannerHandle banner) {
    record("show");
    if (banner == handle_ && banner != 0) shown_ = true;
}

void BannerClient::hide(BannerHandle banner) {
    record("hide");
    if (banner == handle_ && banner != 0) shown_ = false;
}

}  // namespace eng
