// The home button of the games: back to the main menu (not to the room, whatever the name says).
#pragma once

#include <string>

#include "platform/api.h"

class botoes_jg1 : public eng::Behaviour {
public:
    void voltar_quarto();

    // For a button that names the operation in its scene; false if there is none of that name.
    bool chamar(const std::string& acao);
    static bool temOperacao(const std::string& acao);
};
