// One check that rooms share: toys that stay where they are let go, dragged into each button
// corner on every screen, are nudged out, so the next tap on a toy reaches the toy, not a button,
// and the banner hides none of it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game_test.h"
#include "rooms/common/cantos.h"

namespace gametest {

// The screen's corner toward (sx, sy) in the world, a little inside the edge (where a finger can be).
inline eng::Vec2 cantoDaTela(float sx, float sy) {
    return worldOf({sx < 0 ? 4.f : static_cast<float>(eng::screen::width()) - 4.f,
                    sy < 0 ? 4.f : static_cast<float>(eng::screen::height()) - 4.f});
}

// True when the object's pictures overlap a button corner or the banner on this screen.
inline bool numCanto(const eng::GameObject& g, std::string& onde) {
    cantos::Retangulo c{};
    if (!cantos::caixa(g, c)) {
        onde = "no picture";
        return true;
    }
    for (const cantos::Retangulo& z : cantos::proibidos())
        if (c.x0 < z.x1 && z.x0 < c.x1 && c.y0 < z.y1 && z.y0 < c.y1) {
            onde = "(" + std::to_string(c.x0) + ", " + std::to_string(c.y0) + ") .. (" + std::to_string(c.x1) + ", " +
                   std::to_string(c.y1) + ")";
            return true;
        }
    return false;
}

// Every toy of every scene, into the top-left, top-right and bottom-right corners of every screen.
inline void soltarNosCantos(const std::vector<std::pair<std::string, std::vector<std::string>>>& cenas) {
    for (const Screen& tela : kScreens)
        for (const auto& [cena, brinquedos] : cenas)
            for (const std::string& nome : brinquedos)
                for (eng::Vec2 canto : {eng::Vec2{-1, 1}, eng::Vec2{1, 1}, eng::Vec2{1, -1}}) {
                    SCOPED_TRACE(tela.name() + " " + cena + " " + nome + " corner " + num(static_cast<int>(canto.x)) + "," +
                                 num(static_cast<int>(canto.y)));
                    AppRun run;
                    ASSERT_TRUE(run.openOn(tela, cena));
                    eng::GameObject* b = run.object(nome);
                    run.drag(xy(b), cantoDaTela(canto.x, canto.y), 20, 6);
                    run.frames(2);
                    std::string onde;
                    EXPECT_FALSE(numCanto(*b, onde)) << "the toy lies in a corner: " << onde;
                    run.press(xy(b));
                    EXPECT_EQ(run->input().pressedObject(), b);
                    run.release();
                    run.frames(2);
                    EXPECT_EQ(run.scene(), cena);
                }
}

}  // namespace gametest
