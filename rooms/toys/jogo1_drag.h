// A piece of the toy to assemble (scene "jogo1_1"). Dragged onto the free place of one of the
// toy's six columns it snaps there and becomes part of the toy; dropped anywhere else it goes
// back to where it lay. A piece with another one on top of it stays put.
#pragma once

#include "platform/api.h"
#include "rooms/common/arrasto.h"

class jogo1_drag : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> somencaixe;  // "somencaixe": the snap
    eng::Ref<eng::AudioSource> somvoltar;   // "somvoltar": the way back

    // The colliders of the pieces now named "peca1" .. "peca30" (kept while no piece bears the name).
    eng::Ref<eng::BoxCollider2D> peca1, peca2, peca3, peca4, peca5, peca6, peca7, peca8, peca9, peca10;
    eng::Ref<eng::BoxCollider2D> peca11, peca12, peca13, peca14, peca15, peca16, peca17, peca18, peca19, peca20;
    eng::Ref<eng::BoxCollider2D> peca21, peca22, peca23, peca24, peca25, peca26, peca27, peca28, peca29, peca30;

    // The colliders of the thirty places: column G is "lugarG", then "lugarG_2" .. "lugarG_5" upward.
    eng::Ref<eng::BoxCollider2D> lugar1obj, lugar1_2obj, lugar1_3obj, lugar1_4obj, lugar1_5obj;
    eng::Ref<eng::BoxCollider2D> lugar2obj, lugar2_2obj, lugar2_3obj, lugar2_4obj, lugar2_5obj;
    eng::Ref<eng::BoxCollider2D> lugar3obj, lugar3_2obj, lugar3_3obj, lugar3_4obj, lugar3_5obj;
    eng::Ref<eng::BoxCollider2D> lugar4obj, lugar4_2obj, lugar4_3obj, lugar4_4obj, lugar4_5obj;
    eng::Ref<eng::BoxCollider2D> lugar5obj, lugar5_2obj, lugar5_3obj, lugar5_4obj, lugar5_5obj;
    eng::Ref<eng::BoxCollider2D> lugar6obj, lugar6_2obj, lugar6_3obj, lugar6_4obj, lugar6_5obj;

    bool mover = false;  // follows a drag; the piece above clears it, a return of that piece sets it

    void start() override;
    void update() override;
    void onDrag() override;
    void onRelease() override;
    void onOverlap(eng::Collider2D& other) override;
    void onOverlapEnd(eng::Collider2D& other) override;

    // One place of the toy, K = 1 .. 30 (K = 5 (G - 1) + S for column G, level S).
    struct Lugar {
        const char* nome;  // the place object's name
        float x, y;        // local position on "brinquedo1"
        int camada;        // sorting order of a piece fitted there
    };
    static const Lugar lugares[30];
    // K of a piece name "pecaK", or 0 ("peca" and any other name).
    static int numeroDaPeca(const std::string& nome);

private:
    eng::Ref<eng::BoxCollider2D>& pecaRef(int k);
    eng::Ref<eng::BoxCollider2D>& lugarRef(int k);
    void ligarLugar(int k, bool ligado);
    void conferirpecas();
    void desabilitar();
    void desabilitar2();
    void desabilitar3();
    void desabilitar4();
    void desabilitar5();
    void desabilitar6();
    void desabilitarGrupo(int g);
    void liberarDeBaixo(int k);

    eng::Ref<eng::GameObject> brinquedo;
    eng::Vec2 comeco{};
    eng::Ref<eng::SpriteRenderer> sr;
    bool lugar[30] = {};  // overlapping place K (index K - 1), while its collider is on
    int cima = 0;
    int camada = 0;
    arrasto::Gesto gesto;  // `tempo`: drag frames of this press (a tap's time carries over)
};
