// The football of the penalty kick (scene "jogo2_4"): pressed and let go it is kicked up toward
// the goal, to the side by where the finger was let go, rising and dropping as if in the air and
// shrinking as it goes away. Near the goal the keeper and the goal frame come alive; a ball the
// keeper touches is stopped and, unless already in the goal, held by him. A landed or caught
// ball is back on the spot two seconds later; one that drops out of the bottom, at once.
#pragma once

#include "platform/api.h"

class jogo2_4drag : public eng::Behaviour {
public:
    float limitevelocidade = 0;                 // vertical speed limit of the push and the adjustment
    float velocidadey = 0;                      // the kick's push up the screen
    eng::Ref<eng::AudioSource> musica;          // not used
    eng::Ref<eng::GameObject> colisores;        // the goal frame, alive only near the goal
    eng::Ref<eng::GameObject> ponto;            // the goal zone
    eng::Ref<eng::PolygonCollider2D> colisorgoleiro;  // the keeper's
    static bool reset;                          // declared, not used

    void start() override;
    void update() override;
    void onPress() override;
    void onDrag() override;
    void onRelease() override;
    void onContactBegin(const eng::Collision2D& c) override;
    void onOverlapBegin(eng::Collider2D& other) override;

private:
    eng::Routine resetar();
    void voltar();
    void naMarca(int camada);

    eng::Vec3 cliqueinicial{};
    eng::Vec3 posicaoinicio{};
    eng::Ref<eng::Rigidbody2D> rb2d;
    eng::Ref<eng::AudioSource> som;
    eng::Ref<eng::SpriteRenderer> sr;
    bool rolando = false;
    float direcao = 0;
    bool caindo = false;
    bool diminuir = false;
    int chutes = 0;  // kicks so far: a return waits for the kick it was started for
};
