// An interface button that calls a named operation of `menu` or `botoes_jg1` on the object
// `alvo` when it is let go over itself, as interface buttons do (sliding off cancels).
#pragma once

#include <string>

#include "platform/api.h"

class botaoacao : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> alvo;  // the object that carries `menu` and/or `botoes_jg1`
    std::string acao;                // the operation's name, e.g. "quarto2_7" or "voltar_quarto"

    void start() override;
    void onRelease() override;

    // Calls the operation now; false if `alvo` has none of that name.
    bool executar();
    // Why the wiring cannot work, or "" if it can.
    std::string problema() const;
};
