// What the music room's sounding parts share: a touch plays the part's sound and restarts its
// animation, a touched key is shaded grey, a voice button hears any finger that lands on it, and
// a part that hears both the press and a finger's marker counts one tap once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/api.h"

namespace instrumento {

// The shade of a key or part while a finger rests on it, and when it is free again.
inline void cinza(eng::SpriteRenderer& sr) { sr.color = eng::Color{0.5f, 0.5f, 0.5f, 1}; }
inline void branco(eng::SpriteRenderer& sr) { sr.color = eng::Color{1, 1, 1, 1}; }

// The part's sound from the start of its clip, then its animation "anim" from its first frame
// (restarted when it is already playing), so every touch is seen as well as heard.
inline void tocar(eng::AudioSource& som, eng::Animator& anim) {
    som.play();
    anim.playFromStart("anim");
}

// The clip of the row named `nome` in a table of (object name, clip path); nullptr when the
// name is not in it, so the caller keeps the clip its player has.
template <std::size_t N>
const eng::AudioClip* clipDaTabela(std::string_view nome, const std::pair<const char*, const char*> (&tabela)[N]) {
    for (const auto& [parte, clip] : tabela)
        if (nome == parte) return eng::resources::clip(clip);
    return nullptr;
}

// The clip of key "teclaN" (N from 1 to `teclas`) in voice `tipo` (1 for the first suffix):
// `prefixo`, N and the voice's suffix ("fx/p5b"); nullptr for another name or a voice outside
// the list, so the caller keeps the clip its player has.
inline const eng::AudioClip* clipDaTecla(std::string_view nome, int teclas, std::string_view prefixo, int tipo,
                                         std::initializer_list<const char*> sufixos) {
    if (tipo < 1 || tipo > static_cast<int>(sufixos.size())) return nullptr;
    for (int n = 1; n <= teclas; ++n)
        if (nome == "tecla" + std::to_string(n))
            return eng::resources::clip(std::string(prefixo) + std::to_string(n) + *(sufixos.begin() + (tipo - 1)));
    return nullptr;
}

// A finger landed on the object's collider in this frame, whichever finger it is. The pointer's
// press is the first finger's only, and a child holds a key with one hand while the other taps
// a voice button.
inline bool dedoPousou(const eng::Behaviour& b) {
    const eng::Collider2D* c = b.getComponent<eng::Collider2D>();
    if (!c || !c->live()) return false;
    const eng::Input& in = b.engine().input();
    for (int i = 0; i < in.touchCount(); ++i) {
        eng::Touch t = in.touch(i);
        if (t.phase == eng::TouchPhase::Began && c->overlapPoint(eng::Input::screenToWorld(t.position))) return true;
    }
    return false;
}

// One tap is one sound. A mouse tap on a part presses it and, a frame later, lands the finger
// marker that follows the mouse on it; both hooks call `aceitar`, and a second trigger within
// 0.1 s of the last counted one is the same tap.
class Disparo {
public:
    static constexpr float kJanela = 0.1f;
    bool aceitar() {
        float agora = eng::time::sinceStart();
        if (contou_ && agora - ultimo_ < kJanela) return false;
        contou_ = true;
        ultimo_ = agora;
        return true;
    }

private:
    bool contou_ = false;
    float ultimo_ = 0;
};

}  // namespace instrumento
