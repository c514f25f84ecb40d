// A piece that is dragged onto targets and snaps onto the one it is let go over, or goes back
// home. The targets it covers are kept in the order it entered them: let go, it snaps onto the
// last one entered that it still covers, so leaving one while still over another does not send
// it home, and a piece already on its place that is tapped or nudged stays there.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/api.h"
#include "rooms/common/arrasto.h"

namespace alvos {

// The targets covered now, in the order entered.
class Alvos {
public:
    void entrou(eng::GameObject& alvo) {
        saiu(alvo);
        dentro_.emplace_back(&alvo);
    }
    void saiu(eng::GameObject& alvo) {
        dentro_.erase(std::remove_if(dentro_.begin(), dentro_.end(),
                                     [&](const eng::Ref<eng::GameObject>& r) { return !r || r.get() == &alvo; }),
                      dentro_.end());
    }
    // The last target entered that is still covered (and still in the scene), or null.
    eng::GameObject* ultimo() const {
        for (auto it = dentro_.rbegin(); it != dentro_.rend(); ++it)
            if (eng::GameObject* g = it->get(); g && g->activeInHierarchy()) return g;
        return nullptr;
    }

private:
    std::vector<eng::Ref<eng::GameObject>> dentro_;
};

// The whole gesture of such a piece; its behaviour passes its own parts and its `colisao` flag
// (true while the piece covers a target).
class Pouso {
public:
    explicit Pouso(std::string alvo) : nomeDoAlvo_(std::move(alvo)) {}

    void comecar(eng::Transform& t) { posicaoinicio = t.position(); }
    void apertar() { gesto.apertar(); }
    // Drawn over the table while dragged; only a sideways move past 0.1 picks it up, so a finger
    // resting on it does not jerk it.
    void arrastar(eng::SpriteRenderer& sr, eng::Transform& t) {
        sr.sortingOrder = 4;
        clique = true;
        if (gesto.passouDoLado(0.1f)) arrasto::seguir(t, gesto.agora());
    }
    void entrou(eng::Collider2D& outro, bool& colisao) {
        if (outro.gameObject().name() != nomeDoAlvo_) return;
        dentro_.entrou(outro.gameObject());
        colisao = true;
        posicaofinal = outro.transform().position();
    }
    void saiu(eng::Collider2D& outro, bool& colisao) {
        if (outro.gameObject().name() != nomeDoAlvo_) return;
        dentro_.saiu(outro.gameObject());
        colisao = ultimoAlvo();
    }
    void soltar(eng::SpriteRenderer& sr, eng::Transform& t, bool& colisao) {
        clique = false;
        sr.sortingOrder = 1;
        colisao = ultimoAlvo();
        t.setPosition(colisao ? posicaofinal : posicaoinicio);
    }

    eng::Vec3 posicaoinicio{};  // home
    eng::Vec3 posicaofinal{};   // the target it snaps onto
    bool clique = false;        // from the first drag frame to the release
    arrasto::Gesto gesto;       // `inicio`: the press point

private:
    // True when it still covers a target; `posicaofinal` is then the last one entered.
    bool ultimoAlvo() {
        eng::GameObject* g = dentro_.ultimo();
        if (g) posicaofinal = g->transform().position();
        return g != nullptr;
    }
    std::string nomeDoAlvo_;
    Alvos dentro_;
};

}  // namespace alvos
