// SPDX-License-Identifier: MIT
// Key "unconfined": the vertical conductivity and specific yield the documented file loses (std only).
#ifndef SORVAN_MODEL_UNCONFINEDKEY_H
#define SORVAN_MODEL_UNCONFINEDKEY_H

#include "model/extensionkey.h"

namespace sorvan {

// {"verticalK": Kv in condUnit, "specificYield": Sy}. Written when the project is unconfined
// and either value differs from its initial one (0.001 and 0.1), so that reopening the file
// computes with the values it was saved with rather than with whatever is in memory; read
// back into ProjectData. Files without the key keep the values in memory, as always.
extern const ExtensionKey kUnconfinedKey;

} // namespace sorvan

#endif
