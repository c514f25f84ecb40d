// A scene is laid out with its pieces resting where they stand: the contacts the first physics
// step reports are that ground, not knocks or landings, so a scene opens quiet. A behaviour that
// sounds its contacts counts its steps in its every-physics-step hook and asks before it sounds.
#pragma once

namespace assentar {

class Passos {
public:
    // In the every-physics-step hook, which runs before the step's contacts are reported.
    void contar() {
        if (passos_ < 2) ++passos_;
    }
    // Past the first step: a contact begun now is a real knock or landing.
    bool assentado() const { return passos_ > 1; }

private:
    int passos_ = 0;
};

}  // namespace assentar
