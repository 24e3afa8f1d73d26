// SPDX-License-Identifier: MIT
// Key "aquitardStorage": the specific storage of a leaky project's confining layer (std only).
#ifndef SORVAN_MODEL_AQUITARDSTORAGE_H
#define SORVAN_MODEL_AQUITARDSTORAGE_H

#include "model/extensionkey.h"

namespace sorvan {

// Water released from storage in the confining layer itself: its specific storage SS (per
// length unit, so S' = SS * aquitardThickness). 0 is none: the leaky solution is
// Hantush-Jacob's. Only a leaky project computes with it; another type keeps it unused.
struct AquitardStorage {
    float specificStorage = 0;

    bool used() const { return specificStorage > 0; }
    bool operator==(const AquitardStorage&) const = default;
};

// {"specificStorage": SS}, written when SS > 0; a negative or missing value is refused, 0
// reads as none. It changes results, so a file holding it lists it in "requires".
extern const ExtensionKey kAquitardStorageKey;

// S'/S of a leaky project: SS b' / S (0 without storage).
inline double aquitardStorageRatio(float specificStorage, float aquitardThickness, float storativity)
{
    return specificStorage > 0 ? double(specificStorage) * aquitardThickness / storativity : 0.0;
}

} // namespace sorvan

#endif
