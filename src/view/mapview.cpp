// SPDX-License-Identifier: MIT
// Placeholder until the map drawing lands.
#include "view/mapview.h"

namespace sorvan {

void drawMapView(MapCanvas& canvas, ProjectData&, ViewLayout&, ProgressObserver&)
{
    canvas.setMapMapping(canvas.outputWidth(), canvas.outputHeight());
}

}  // namespace sorvan
