// The basketball (scene "jogo2_2"): pressed and let go it is thrown up the screen, to the side by
// where the finger was let go, then drops in an arc, shrinking as it goes away; high up the rim
// becomes solid so the ball bounces on it or drops through the net. Fallen out of the bottom it
// is back at its start, and a ball left lying (on the rim) comes back after a few seconds.
#pragma once

#include "platform/api.h"

class jogo2_2drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som2;      // not used by the ball
    eng::Ref<eng::SpriteRenderer> cesta;  // the basket: plain again on every return
    float limitevelocidade = 0;           // vertical speed limit of the push and the adjustment
    float velocidadey = 0;                // the push up the screen
    eng::Ref<eng::AudioSource> musica;    // not used
    eng::Ref<eng::GameObject> colisores;  // the rim, solid only once the ball is high

    static constexpr float kParada = 3;  // seconds a thrown ball may lie still before it comes back

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onContactBegin(const eng::Collision2D& c) override;
    void onOverlapBegin(eng::Collider2D& other) override;
    void onContactEnd(const eng::Collision2D& c) override {}

private:
    void voltar();

    eng::Vec3 cliqueinicial{};
    eng::Vec3 posicaoinicio{};
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::AudioSource> som;
    eng::Ref<eng::SpriteRenderer> sr;
    bool rolando = false;
    float direcao = 0;
    bool caindo = false;
    float parada = 0;  // seconds the thrown ball has lain still
};
