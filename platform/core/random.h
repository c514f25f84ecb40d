// The game's random numbers: one seeded generator, so a headless run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform over a..b, both included (drawn from [a, b + 1)).
    int range(int a, int b) {
        if (b < a) return a;
        return std::uniform_int_distribution<int>(a, b)(gen_);
    }
    // Uniform over [a, b].
    float range(float a, float b) {
        if (!(b > a)) return a;
        double u = static_cast<double>(gen_()) / static_cast<double>(std::mt19937_64::max());
        return static_cast<float>(a + (static_cast<double>(b) - a) * u);
    }

private:
    std::mt19937_64 gen_{1};
};

}  // namespace eng
