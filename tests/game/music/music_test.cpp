// What the music room's games share: the instruments' notes (in tune, rising key by key, one
// loudness a set), the rules of rooms/common/instrumento.h, and every fingered scene
// following fingers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_test.h"
#include "rooms/common/cantos.h"
#include "rooms/common/instrumento.h"

using namespace gametest;

namespace {

// --- listening to a clip with numbers ---------------------------------------------------------

std::vector<double> mono(const eng::AudioClip& c) {
    std::vector<double> x(static_cast<std::size_t>(c.frames()));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = (c.samples[2 * i] + c.samples[2 * i + 1]) / 2.0 / 32768.0;
    return x;
}

// The fundamental (Hz) of the window that starts at `from` seconds, by the YIN difference
// function: the first lag whose normalised difference dips under 0.15, refined between its
// neighbours. 0 when no lag dips (noise, silence).
double fundamental(const std::vector<double>& x, double from) {
    const int w = 2048, minLag = 24, maxLag = 48000 / 70;
    const std::size_t s = static_cast<std::size_t>(from * 48000);
    if (s + static_cast<std::size_t>(w + maxLag + 2) > x.size()) return 0;
    std::vector<double> d(maxLag + 2, 0.0), dn(maxLag + 2, 1.0);
    for (int lag = 1; lag <= maxLag + 1; ++lag) {
        double sum = 0;
        for (int j = 0; j < w; ++j) {
            double e = x[s + j] - x[s + j + lag];
            sum += e * e;
        }
        d[lag] = sum;
    }
    double running = 0;
    for (int lag = 1; lag <= maxLag + 1; ++lag) {
        running += d[lag];
        dn[lag] = running > 0 ? d[lag] * lag / running : 1;
    }
    for (int lag = minLag; lag <= maxLag; ++lag) {
        if (dn[lag] >= 0.15) continue;
        while (lag < maxLag && dn[lag + 1] < dn[lag]) ++lag;
        double a = dn[lag - 1], b = dn[lag], c = dn[lag + 1];
        double den = a - 2 * b + c;
        double shift = den != 0 ? 0.5 * (a - c) / den : 0;
        return 48000.0 / (lag + shift);
    }
    return 0;
}

// The fundamental of the clip's body: YIN's lag (median of a few windows) finds which partial
// is the fundamental, then the peak of that partial in the spectrum gives its frequency to a
// cent (a piano's stretched upper partials pull the lag a little sharp).
double pitchOf(const eng::AudioClip& c) {
    std::vector<double> x = mono(c), f;
    for (double t = 0.08; t < 0.5; t += 0.12)
        if (double v = fundamental(x, t); v > 0) f.push_back(v);
    if (f.empty()) return 0;
    std::sort(f.begin(), f.end());
    const double rough = f[f.size() / 2];
    const std::size_t s = 3840, n = std::min<std::size_t>(16384, x.size() > s ? x.size() - s : 0);
    if (n < 4096) return rough;
    std::vector<double> wx(n);
    for (std::size_t j = 0; j < n; ++j) wx[j] = (0.5 - 0.5 * std::cos(2 * M_PI * double(j) / double(n - 1))) * x[s + j];
    auto magnitude = [&](double hzv) {  // one bin of the windowed spectrum, by a turning phasor
        const double step = 2 * M_PI * hzv / 48000.0, cs = std::cos(step), sn = std::sin(step);
        double re = 0, im = 0, pc = 1, ps = 0;
        for (std::size_t j = 0; j < n; ++j) {
            re += wx[j] * pc;
            im += wx[j] * ps;
            const double t = pc * cs - ps * sn;
            ps = ps * cs + pc * sn;
            pc = t;
        }
        return std::sqrt(re * re + im * im);
    };
    int best = 0;
    std::vector<double> m(121);
    for (int k = 0; k <= 120; ++k) {
        m[k] = magnitude(rough * std::pow(2.0, (k - 60) / 1200.0));
        if (m[k] > m[best]) best = k;
    }
    double shift = 0;
    if (best > 0 && best < 120) {
        double den = m[best - 1] - 2 * m[best] + m[best + 1];
        if (den != 0) shift = 0.5 * (m[best - 1] - m[best + 1]) / den;
    }
    return rough * std::pow(2.0, (best + shift - 60) / 1200.0);
}

// The clip's RMS level (dBFS) as one speaker plays it: the mean of the two channels, where a
// note spread across the stereo field loses part of itself (a phone's mono mix).
double rmsDbMono(const eng::AudioClip& c) {
    double sum = 0;
    for (double v : mono(c)) sum += v * v;
    double r = std::sqrt(sum / double(c.frames()));
    return 20 * std::log10(std::max(r, 1e-9));
}

// A clip as the keys play it, decoded to its end (long clips are decoded in slices as frames run).
const eng::AudioClip* inteiro(const std::string& path) {
    const eng::AudioClip* c = eng::resources::clip(path);
    eng::engine().assets().completeClip(c);
    return c;
}

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
double cents(double f, double ref) { return 1200.0 * std::log2(f / ref); }

// One pitched set: the clips of its keys, in key order, and the MIDI notes they are meant to be.
struct Conjunto {
    std::string nome;
    std::vector<std::string> clips;
    std::vector<int> notas;
};

std::vector<Conjunto> conjuntos() {
    const int doMaior[] = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79};  // C major from middle C
    std::vector<Conjunto> v;
    auto add = [&](std::string nome, std::string prefixo, std::string sufixo, int n) {
        Conjunto c{nome, {}, {}};
        for (int i = 1; i <= n; ++i) {
            c.clips.push_back(prefixo + num(i) + sufixo);
            c.notas.push_back(doMaior[i - 1]);
        }
        v.push_back(c);
    };
    add("keyboard, piano", "fx/p", "", 12);
    add("keyboard, xylophone", "fx/p", "a", 12);
    add("keyboard, flute", "fx/p", "b", 12);
    add("keyboard, trumpet", "fx/p", "c", 12);
    add("seven keys, guitar", "fx/gui", "", 7);
    add("seven keys, harp", "fx/gui", "a", 7);
    add("seven keys, banjo", "fx/gui", "b", 7);
    add("violins", "fx/vio", "", 7);
    add("saxophone", "fx/sax", "", 8);
    return v;
}

class Notas : public GameTest {};

TEST_F(Notas, CadaConjuntoAfinadoSobeTeclaATecla) {
    for (const Conjunto& c : conjuntos()) {
        SCOPED_TRACE(c.nome);
        double antes = 0;
        for (std::size_t i = 0; i < c.clips.size(); ++i) {
            SCOPED_TRACE(c.clips[i]);
            const eng::AudioClip* clip = inteiro(c.clips[i]);
            ASSERT_NE(clip, nullptr);
            double f = pitchOf(*clip);
            ASSERT_GT(f, 0) << "no pitch found";
            EXPECT_NEAR(cents(f, hz(c.notas[i])), 0, 10) << f << " Hz, meant " << hz(c.notas[i]);
            EXPECT_GT(f, antes) << "lower than the key before it";
            antes = f;
        }
    }
}

// A child's random taps on one instrument meet at one loudness on a phone's one speaker: every
// set of pitched clips (the keyed sets, the bells and the agogo's two) within 3 dB.
TEST_F(Notas, CadaConjuntoTemUmSoVolumeNumAltoFalante) {
    std::vector<Conjunto> todos = conjuntos();
    todos.push_back({"bells", {"fx/sino1", "fx/sino2", "fx/sino3", "fx/sino4", "fx/sino5", "fx/sino6"}, {}});
    todos.push_back({"agogo", {"fx/agogo_cima", "fx/agogo_baixo"}, {}});
    for (const Conjunto& c : todos) {
        SCOPED_TRACE(c.nome);
        double maisAlto = -200, maisBaixo = 0;
        for (const std::string& nome : c.clips) {
            const eng::AudioClip* clip = inteiro(nome);
            ASSERT_NE(clip, nullptr) << nome;
            double l = rmsDbMono(*clip);
            maisAlto = std::max(maisAlto, l);
            maisBaixo = std::min(maisBaixo, l);
        }
        EXPECT_LE(maisAlto - maisBaixo, 3.0) << "loudness from " << maisBaixo << " to " << maisAlto << " dB";
    }
}

// The four voices of the keyboard and the three of the seven keys are different instruments:
// the same key in two voices does not sound alike (its spectrum's shape differs).
TEST_F(Notas, AsVozesDeUmaTeclaSaoInstrumentosDiferentes) {
    auto perfil = [](const eng::AudioClip& c) {
        // Energy of the first six harmonics relative to the fundamental, over the clip's body.
        std::vector<double> x = mono(c), p;
        double f = pitchOf(c);
        const std::size_t s = 4800, n = 9600;
        for (int h = 1; h <= 6; ++h) {
            double re = 0, im = 0;
            for (std::size_t j = 0; j < n && s + j < x.size(); ++j) {
                double a = 2 * M_PI * f * h * double(j) / 48000.0;
                re += x[s + j] * std::cos(a);
                im += x[s + j] * std::sin(a);
            }
            p.push_back(std::sqrt(re * re + im * im));
        }
        for (int h = 5; h >= 0; --h) p[h] = 20 * std::log10(std::max(p[h] / p[0], 1e-6));
        return p;
    };
    auto distancia = [](const std::vector<double>& a, const std::vector<double>& b) {
        double d = 0;
        for (std::size_t i = 1; i < a.size(); ++i) d += std::abs(std::max(a[i], -60.0) - std::max(b[i], -60.0));
        return d / double(a.size() - 1);
    };
    const std::vector<std::vector<std::string>> grupos = {{"fx/p5", "fx/p5a", "fx/p5b", "fx/p5c"},
                                                          {"fx/gui3", "fx/gui3a", "fx/gui3b"}};
    for (const auto& g : grupos)
        for (std::size_t i = 0; i < g.size(); ++i)
            for (std::size_t j = i + 1; j < g.size(); ++j) {
                SCOPED_TRACE(g[i] + " / " + g[j]);
                EXPECT_GT(distancia(perfil(*inteiro(g[i])), perfil(*inteiro(g[j]))), 3.0);
            }
}

// No key, part, type button or piece lies under the back, home or next button or the banner,
// on any screen: a tap there would leave the game, or the banner would hide a key.
TEST(Quarto3Cantos, NenhumaParteFicaNumCantoDosBotoes) {
    const char* classes[] = {"jogo3_1tecla", "jogo3_1tipo", "jogo3_2clique", "jogo3_3clique", "jogo3_6clique",
                             "jogo3_7clique", "jogo3_8clique", "jogo3_8clique2", "jogo3_9clique", "jogo3_10clique",
                             "jogo3_drag", "jogo3_8tipo"};
    for (const Screen& tela : kScreens)
        for (int g = 1; g <= 10; ++g) {
            const std::string cena = "jogo3_" + num(g);
            SCOPED_TRACE(tela.name() + " " + cena);
            AppRun run;
            run.setScreen(tela);
            ASSERT_TRUE(run.load(cena));
            run.frames(40);  // the shapes settle, the lit button grows
            int vistas = 0;
            for (const char* cls : classes)
                for (eng::GameObject* o : run.withBehaviour(cls)) {
                    cantos::Retangulo c{};
                    if (!cantos::caixa(*o, c)) continue;
                    ++vistas;
                    for (const cantos::Retangulo& z : cantos::proibidos())
                        EXPECT_FALSE(c.x0 < z.x1 && z.x0 < c.x1 && c.y0 < z.y1 && z.y0 < c.y1)
                            << o->name() << " lies in a corner: (" << c.x0 << ", " << c.y0 << ") .. (" << c.x1 << ", " << c.y1 << ")";
                }
            if (g != 4) {
                EXPECT_GT(vistas, 0) << "no part was looked at";
            }
        }
}

// Every instrument of the room follows fingers from its camera: a finger that lands gets a
// marker under it and loses it when it lifts. The shape sorter is played with the pointer.
TEST(Dedos, CadaInstrumentoSegueOsDedos) {
    for (int g = 1; g <= 10; ++g) {
        const std::string cena = "jogo3_" + num(g);
        SCOPED_TRACE(cena);
        AppRun run;
        ASSERT_TRUE(run.load(cena));
        run.frames(2);
        run.fingerDown(0, {0.5f, -1.0f});
        run.fingerDown(1, {-2.0f, 0.5f});
        run.frames(2);
        if (g == 5) {
            EXPECT_EQ(run.find("Touch0"), nullptr);
            continue;
        }
        ASSERT_NE(run.find("Touch0"), nullptr);
        ASSERT_NE(run.find("Touch1"), nullptr);
        EXPECT_NEAR(xy(run.find("Touch1")).x, -2.0f, 1e-3);
        run.fingerUp(0);
        run.fingerUp(1);
        run.frames(2);
        EXPECT_EQ(run.find("Touch0"), nullptr);
        EXPECT_EQ(run.find("Touch1"), nullptr);
    }
}

}  // namespace
