#include "engine/konzola.h"

namespace tramvel {
void TKonzola::Run() {}
}  // namespace tramvel
