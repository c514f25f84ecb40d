// An earring button ("brinco0" .. "brinco10") or a head-accessory button ("boneca_topo1",
// "boneca_topo2") of the doll (scene "jogo4_8"): a tap puts its earrings or accessory on the
// doll and steps their colour; let go, the button takes the colour the doll now wears.
#pragma once

#include "platform/api.h"

class jogo4_8brinco : public eng::Behaviour {
public:
    eng::Ref<eng::AudioSource> som;           // click
    eng::Ref<eng::SpriteRenderer> brinco;     // the doll's earrings
    eng::Ref<eng::SpriteRenderer> acessorio;  // the doll's head accessory

    void start() override;
    void onPress() override;
    void onRelease() override;

private:
    bool ehAcessorio() const;
    eng::Ref<eng::SpriteRenderer> brinco2;     // own picture, on an earring button
    eng::Ref<eng::SpriteRenderer> acessorio2;  // own picture, on an accessory button
};
