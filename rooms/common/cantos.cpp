/*
 * Pushes an object out of the screen corners that are kept for the shell. `afastar` takes the
 * reserved rectangles from `proibidos` and one box around the object's visible sprites from
 * `caixa`, then shifts that box on paper for at most three rounds and moves the object once at the
 * end. Nothing is kept between calls, so the banner counts only while it is shown.
 */
#include "rooms/common/cantos.h"

#include <cmath>

namespace cantos {

namespace {

constexpr float kFolga = 0.02f;

bool cruza(const Retangulo& a, const Retangulo& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// While `vazio` is true `r` is overwritten, not merged; otherwise its starting zeros would stretch
// the box to the world's origin.
void juntar(Retangulo& r, const eng::Bounds& b, bool& vazio) {
    eng::Vec3 lo = b.min(), hi = b.max();
    if (vazio) {
        r = {lo.x, lo.y, hi.x, hi.y};
        vazio = false;
        return;
    }
    r = {std::fmin(r.x0, lo.x), std::fmin(r.y0, lo.y), std::fmax(r.x1, hi.x), std::fmax(r.y1, hi.y)};
}

void juntarFilhos(const eng::Transform& t, Retangulo& r, bool& vazio) {
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        const eng::Transform* f = t.child(i);
        const eng::GameObject& g = f->gameObject();
        // An inactive child is skipped with its whole subtree; a hidden sprite still has its
        // children visited.
        if (!g.activeSelf()) continue;
        if (const auto* sr = g.getComponent<eng::SpriteRenderer>(); sr && sr->sprite() && sr->visible())
            juntar(r, sr->bounds(), vazio);
        juntarFilhos(*f, r, vazio);
    }
}

}  // namespace

std::vector<Retangulo> proibidos() {
    std::vector<Retangulo> v = {kVoltarECasa, kSeguinte};
    eng::Engine& e = eng::engine();
    if (e.banner().created() && e.banner().shown()) {
        auto b = eng::BannerClient::screenRect(static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight()));
        eng::Vec2 canto = eng::Input::screenToWorld({b.x0, b.y0});
        v.push_back({canto.x, canto.y, 1e6f, 1e6f});
    }
    return v;
}

bool caixa(const eng::GameObject& g, Retangulo& r) {
    bool vazio = true;
    if (const auto* sr = g.getComponent<eng::SpriteRenderer>(); sr && sr->sprite() && sr->visible())
        juntar(r, sr->bounds(), vazio);
    juntarFilhos(g.transform(), r, vazio);
    return !vazio;
}

void afastar(eng::GameObject& g) {
    std::vector<Retangulo> cantos = proibidos();
    Retangulo c{};
    if (!caixa(g, c)) return;
    float dx = 0, dy = 0;
    // Leaving one corner may not lead into another (on a narrow tablet the banner reaches far
    // left), so a few rounds.
    for (int volta = 0; volta < 3; ++volta) {
        bool mexeu = false;
        for (const Retangulo& z : cantos) {
            // Rebuilt with the shift so far, so each corner sees the moves made for earlier ones.
            Retangulo b{c.x0 + dx, c.y0 + dy, c.x1 + dx, c.y1 + dy};
            if (!cruza(b, z)) continue;
            // The four ways out; a corner that reaches past the screen offers only the inward ones.
            // A little past the edge, so that rounding cannot leave a sliver inside.
            float esquerda = z.x0 - b.x1 - kFolga, direita = z.x1 - b.x0 + kFolga;
            float baixo = z.y0 - b.y1 - kFolga, cima = z.y1 - b.y0 + kFolga;
            float mx = std::fabs(esquerda) < std::fabs(direita) ? esquerda : direita;
            float my = std::fabs(baixo) < std::fabs(cima) ? baixo : cima;
            // A box from (-7, 3) to (-5, 5) meets the top-left corner: right costs 1.42, down
            // 1.72, so it goes right. A tie goes sideways.
            if (std::fabs(mx) <= std::fabs(my)) dx += mx;
            else dy += my;
            mexeu = true;
        }
        if (!mexeu) break;
    }
    if (dx == 0 && dy == 0) return;
    eng::Vec3 p = g.transform().position();
    g.transform().setPosition({p.x + dx, p.y + dy, p.z});
}

}  // namespace cantos
