// The banner client. No ad network is reachable, so the built-in client is a stand-in: it
// keeps the banner's state, records every call in order, and the renderer draws a house
// banner of the standard size at the top right while it is shown.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace eng {

struct Image;

enum class BannerSize { Standard };  // 320 x 50 density-independent pixels
enum class AdPosition { TopRight };

struct AdRequest {
    std::vector<std::string> testDevices;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& addTestDevice(std::string id) {
        request_.testDevices.push_back(std::move(id));
        return *this;
    }
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

using BannerHandle = int;  // 0: no banner

class BannerClient {
public:
    static constexpr std::size_t kMaxCalls = 100000;
    static constexpr int kWidthDp = 320, kHeightDp = 50;

    // Where the house banner stands on a screen of w x h pixels (origin bottom-left, so the top
    // right corner is (w, h)); it grows with the screen's short side, as density-independent
    // pixels do, so a screen held upright gets the same banner as held across.
    struct ScreenRect {
        float x0, y0, x1, y1;
    };
    static ScreenRect screenRect(float w, float h);
    static float pixelsPerDp(float w, float h) {
        const float shortSide = w < h ? w : h;
        return shortSide / 400.f > 1.f ? shortSide / 400.f : 1.f;
    }

    BannerHandle create(const std::string& unitId, BannerSize size, AdPosition position);
    void load(BannerHandle banner, const AdRequest& request);
    // Repeating a show or a hide is harmless: the games call one of them every frame.
    void show(BannerHandle banner);
    void hide(BannerHandle banner);

    bool created() const { return handle_ != 0; }
    bool shown() const { return shown_; }
    bool loaded() const { return loaded_; }
    const std::string& unitId() const { return unitId_; }
    const std::deque<std::string>& calls() const { return calls_; }

    // The house banner's picture, looked up once by the renderer.
    bool houseLookedUp() const { return houseLookedUp_; }
    const Image* houseImage() const { return house_; }
    void setHouseImage(const Image* img) {
        house_ = img;
        houseLookedUp_ = true;
    }

private:
    void record(std::string call);
    BannerHandle handle_ = 0;
    int nextHandle_ = 0;
    bool shown_ = false;
    bool loaded_ = false;
    std::string unitId_;
    std::deque<std::string> calls_;
    const Image* house_ = nullptr;
    bool houseLookedUp_ = false;
};

}  // namespace eng
