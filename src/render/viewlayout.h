// SPDX-License-Identifier: MIT
// The map's layout record: logical space, frame, plot rectangle and scales of the last draw (std only).
#ifndef SORVAN_RENDER_VIEWLAYOUT_H
#define SORVAN_RENDER_VIEWLAYOUT_H

namespace sorvan {

struct ScrollRect {
    int left = 0, top = 0, right = 800, bottom = 600;
};

struct ViewLayout {
    int windowExtX = 1200;
    int windowExtY = 1000;
    // The frame reserved for the plot; never changes.
    int frameX0 = 180, frameY0 = 220, frameX1 = 1150, frameY1 = 920;
    // The plot rectangle and scales, recomputed by every draw and kept for the mouse.
    int plotX0 = 180, plotY0 = 220, plotX1 = 1150, plotY1 = 920;
    float xScale = 0, yScale = 0;
    ScrollRect scrollRect;
    int mapDrawn = 0;

    // The half-open plot test used by every inside check of the map and the mouse.
    bool insidePlot(int x, int y) const { return plotX0 <= x && x < plotX1 && plotY0 <= y && y < plotY1; }
};

// The process-wide layout shared by all views.
ViewLayout& viewLayout();

}  // namespace sorvan

#endif
