// Operations for the interface buttons: each opens one scene. Nothing in the code calls them;
// the scenes bind them to buttons (see botaoacao).
#pragma once

#include <string>

#include "platform/api.h"

class menu : public eng::Behaviour {
public:
    void quarto1();
    void quarto2();
    void quarto3();
    void quarto4();
    void quarto1_1();
    void quarto1_2();
    void quarto1_3();
    void quarto1_4();
    void quarto1_5();
    void quarto1_6();
    void quarto1_7();
    void quarto1_8();
    void quarto1_9();
    void quarto1_10();
    void quarto2_1();
    void quarto2_2();
    void quarto2_3();
    void quarto2_4();
    void quarto2_5();
    void quarto2_6();
    void quarto2_7();
    void quarto2_8();
    void quarto2_9();
    void quarto2_10();
    void quarto3_1();
    void quarto3_2();
    void quarto3_3();
    void quarto3_4();
    void quarto3_5();
    void quarto3_6();
    void quarto3_7();
    void quarto3_8();
    void quarto3_9();
    void quarto3_10();
    void quarto4_1();
    void quarto4_2();
    void quarto4_3();
    void quarto4_4();
    void quarto4_5();
    void quarto4_6();
    void quarto4_7();
    void quarto4_8();
    void quarto4_9();
    void quarto4_10();

    // The operation of that name, for a button that names it in its scene; false if there is none.
    bool chamar(const std::string& acao);
    static bool temOperacao(const std::string& acao);
};
