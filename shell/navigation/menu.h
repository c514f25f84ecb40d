// The interface buttons' operations, each opening one scene: a room ("quarto1" .. "quarto4") or
// a game ("quarto1_1" .. "quarto4_10"), named by the catalogue of rooms. An interface button calls
// one by the name its scene gives it (botaoacao's `acao`).
#pragma once

#include <string>

#include "platform/api.h"

class menu : public eng::Behaviour {
public:
    // Opens the scene of the operation of that name; false if there is none.
    bool chamar(const std::string& acao);
    static bool temOperacao(const std::string& acao);
};
