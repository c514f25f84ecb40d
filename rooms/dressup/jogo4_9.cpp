#include "rooms/dressup/jogo4_9.h"

#include "rooms/common/arrasto.h"
#include "rooms/common/cena.h"

namespace {

// The worn garments, each on its own layer of the figure.
constexpr const char* kVestidas[] = {"camisa", "calca", "sapato"};

// Whether the layer's picture is drawn (not see-through) at the world point. A picture whose
// pixels were let go after drawing is read again for the look and let go once more.
bool mostraEm(const eng::SpriteRenderer& sr, eng::Vec2 p) {
    const eng::Image* img = sr.sprite();
    if (!img || !sr.visible() || img->width <= 0 || img->height <= 0) return false;
    eng::Bounds b = sr.bounds();
    eng::Vec3 lo = b.min(), tam = b.size();
    if (tam.x <= 0 || tam.y <= 0 || !b.contains(p)) return false;
    const bool tinha = !img->rgba.empty();
    if (!tinha && !eng::reloadPixels(*img)) return false;
    int u = static_cast<int>((p.x - lo.x) / tam.x * static_cast<float>(img->width));
    int v = static_cast<int>((lo.y + tam.y - p.y) / tam.y * static_cast<float>(img->height));
    if (sr.flipX) u = img->width - 1 - u;
    u = u < 0 ? 0 : (u >= img->width ? img->width - 1 : u);
    v = v < 0 ? 0 : (v >= img->height ? img->height - 1 : v);
    const std::size_t i = (static_cast<std::size_t>(v) * static_cast<std::size_t>(img->width) + static_cast<std::size_t>(u)) * 4 + 3;
    const bool ve = img->rgba.size() > i && img->rgba[i] >= 64;
    if (!tinha) eng::Pixels().swap(img->rgba);
    return ve;
}

// The worn layer drawn on top at the point, or nullptr where none shows.
eng::SpriteRenderer* deCimaEm(eng::Vec2 p) {
    eng::SpriteRenderer* melhor = nullptr;
    for (const char* nome : kVestidas) {
        auto* peca = cena::componente<jogo4_9>(nome);
        eng::SpriteRenderer* camada = peca ? peca->roupa.get() : nullptr;
        if (!camada || !mostraEm(*camada, p)) continue;
        if (!melhor || camada->sortingOrder > melhor->sortingOrder) melhor = camada;
    }
    return melhor;
}

}  // namespace

// The click player belongs to another object, so it is looked up once here, ready for onPress.
void jogo4_9::start() { clique = cena::componente<eng::AudioSource>("som"); }

void jogo4_9::onPress() {
    // The buttons dress the figure; a worn garment tapped comes off.
    static const char* const roupas[12][2] = {
        {"camisa1", "troca_camisa1"},   {"camisa2", "troca_camisa2"},   {"camisa3", "troca_camisa3"},
        {"calca1", "troca_calca1"},     {"calca2", "troca_calca2"},     {"calca3", "troca_calca3"},
        {"vestido1", "troca_vestido1"}, {"vestido2", "troca_vestido2"}, {"vestido3", "troca_vestido3"},
        {"sapato1", "troca_sapato1"},   {"sapato2", "troca_sapato2"},   {"sapato3", "troca_sapato3"},
    };
    clique->play();
    for (const char* nome : kVestidas) {
        if (name() != nome) continue;
        // The layers overlap (a dress's skirt over the trousers, the trousers over the shoes'
        // tops), and so do their touch areas: what comes off is what the child sees there.
        // Where none shows (between the legs, say), the garment whose area it is comes off;
        // the top's area reaches down over a skirt that may not be worn, so not the top's.
        eng::Vec3 p = arrasto::ponteiro();
        eng::SpriteRenderer* vista = deCimaEm({p.x, p.y});
        if (!vista && name() != "camisa") vista = roupa.get();
        if (vista) vista->setSprite(nullptr);
        return;
    }
    for (const auto& r : roupas)
        if (name() == r[0]) roupa->setSprite(eng::resources::sprite(r[1]));
}

ENG_BEHAVIOUR(jogo4_9, roupa)
