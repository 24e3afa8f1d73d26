// SPDX-License-Identifier: MIT
// Key "exactInputs": the full values of documented inputs that four digits in the file would change (std only).
#ifndef SORVAN_MODEL_EXACTINPUTSKEY_H
#define SORVAN_MODEL_EXACTINPUTSKEY_H

#include "model/extensionkey.h"

namespace sorvan {

// The documented file keeps four significant digits of every number, which moves a well at
// x = 512345.6 m by tens of metres. This key holds, at full precision and in user units, each
// input whose four-digit text reads back as another float; a member is written only for such a
// value, and the key only when there is one:
//   {"region": {"xmin": 512345.6, "xmax": ..., "ymin": ..., "ymax": ...},
//    "aquifer": {"horizontalK", "aquiferThickness", "transmissivity", "storativity",
//                "aquitardK", "aquitardThickness"},
//    "pumpingTime": 1234.5,
//    "wells": [{"index": 3, "x": ..., "y": ..., "rate": ...}],
//    "contourLevels": [{"index": 0, "value": ...}],
//    "monitoringWells": [{"index": 1, "x": ..., "y": ...}],
//    "labels": [{"index": 1, "x": ..., "y": ...}]}
// Wells and contour levels by their 0-based index, monitoring wells and labels by their
// number (from 1). Contour levels the computation placed are results and stay at four digits
// like the grid; a level the user entered is written. Monitoring wells, copies of the wells'
// positions that the saved results carry, are written so the map shows them on their wells. Being
// derived from the project when it is saved, the key follows deleted wells by itself.
// On reading, a value replaces its documented field only when that field, as read, is the
// four-digit reading of the value: a file whose documented part another program edited keeps
// the edit. Entries beyond the file's wells, levels or labels are ignored for the same reason.
extern const ExtensionKey kExactInputsKey;

} // namespace sorvan

#endif
