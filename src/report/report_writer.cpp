// The calculation report: written as the last step of a successful design run.
#include "engine/konzola.h"

namespace tramvel {

void TKonzola::WriteReport() {}

}  // namespace tramvel
