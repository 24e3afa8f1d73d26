// SPDX-License-Identifier: MIT
// Placeholder until the document lands.
#include "model/cquorlindoc.h"

namespace sorvan {

CQuorlinDoc::CQuorlinDoc(QObject* parent) : CDocument(parent) {}

}  // namespace sorvan
