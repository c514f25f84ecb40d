// What each screen's buttons lead to, told to the engine: while a screen is at rest it reads
// those scenes ahead, so that a tap into one does not wait for its file.
#include "platform/api.h"
#include "shell/navigation/catalogo.h"

static const bool destinosConhecidos = eng::Assets::addLinksFrom(catalogo::destinos);
