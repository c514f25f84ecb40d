// A piece of the shape sorter (scene "jogo3_5": "quadrado", "triangulo", "retangulo",
// "circulo", "oval", "hexagono"): dragged, it hides its target, which then feels it; let go
// over its target it fits and is parked there, anywhere else it falls.
#pragma once

#include "platform/api.h"
#include "rooms/common/assentar.h"

class jogo3_drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> somchao;     // landing: every solid contact
    eng::Ref<eng::AudioSource> somencaixe;  // the fit
    eng::Ref<eng::SpriteRenderer> quadradosr;   // "quadfinal"
    eng::Ref<eng::SpriteRenderer> triangulosr;  // "tringfinal"
    eng::Ref<eng::SpriteRenderer> retangulosr;  // "retangfinal"
    eng::Ref<eng::SpriteRenderer> circulosr;    // "circufinal"
    eng::Ref<eng::SpriteRenderer> ovalsr;       // "ovalfinal"
    eng::Ref<eng::SpriteRenderer> hexagonosr;   // "hexafinal"

    static bool drag;      // a piece is being dragged
    static bool quadrado;  // the square is over its target

    void start() override;
    void onDrag() override;
    void onRelease() override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;
    void fixedUpdate() override;
    void onContactBegin(const eng::Collision2D& c) override;

private:
    bool& bandeira(int linha);
    eng::SpriteRenderer* alvo(int linha) const;

    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::PolygonCollider2D> colider;
    eng::Ref<eng::SpriteRenderer> sr;
    bool triangulo = false;
    bool retangulo = false;
    bool circulo = false;
    bool oval = false;
    bool hexagono = false;
    bool segurada = false;  // this piece is held now: only then does its target feel it
    eng::Color dica{1, 1, 1, 1};  // its target's look as the scene gives it: the faint hint
    assentar::Passos passos;      // the first step's contacts are the floor it stands on
};
