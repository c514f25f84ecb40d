// Small tools of the music room's tests: where a finger plays a part, a finger that lands on it,
// and an ear on the mixer that counts how often each clip is started.
#pragma once

#include <map>
#include <string>

#include "game_test.h"

namespace gametest {

// Where a finger plays a part: the middle of its collider (a cymbal's lies above its stand).
inline eng::Vec2 ondeTocar(const eng::GameObject* g) {
    const eng::Collider2D* c = g->getComponent<eng::Collider2D>();
    eng::Vec2 o = c ? c->offset() : eng::Vec2{0, 0};
    eng::Vec3 s = g->transform().localScale();
    return xy(g) + eng::Vec2{o.x * s.x, o.y * s.y};
}

// A finger lands on the part (or moves onto it) and its marker's overlap has been heard.
inline void pousar(AppRun& run, int dedo, const eng::GameObject* g) {
    run.fingerDown(dedo, xy(g));
    run.frames(3);
}

// A key or part shaded grey, as while a finger rests on it.
inline bool cinza(const eng::GameObject* g) { return spriteOf(g)->color.r < 0.6f; }

// Counts every start of a clip in the run's mixer, by resource path.
class ContaToques : public eng::MixerListener {
public:
    explicit ContaToques(AppRun& run) : mixer_(run->audio().mixer()), antes_(mixer_.listener()) { mixer_.setListener(this); }
    ~ContaToques() override { mixer_.setListener(antes_); }
    ContaToques(const ContaToques&) = delete;
    ContaToques& operator=(const ContaToques&) = delete;

    int vezes(const std::string& clip) const {
        auto it = n_.find(clip);
        return it == n_.end() ? 0 : it->second;
    }
    int total() const {
        int t = 0;
        for (const auto& [clip, k] : n_) t += k;
        return t;
    }
    void onCommand(const eng::MixerCommand& c) override {
        if (c.op == eng::MixerCommand::Op::Play && c.clip) ++n_[c.clip->path];
        if (antes_) antes_->onCommand(c);
    }
    void onAdvance() override {
        if (antes_) antes_->onAdvance();
    }

private:
    eng::Mixer& mixer_;
    eng::MixerListener* antes_;
    std::map<std::string, int> n_;
};

}  // namespace gametest
