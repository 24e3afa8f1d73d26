// SPDX-License-Identifier: MIT
// Placeholder until the map view lands.
#include "view/desktop/cquorlinview.h"

namespace sorvan {

CQuorlinView::CQuorlinView(CDocument* document, QWidget* parent) : CView(document, parent) {}

}  // namespace sorvan
