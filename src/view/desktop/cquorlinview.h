// SPDX-License-Identifier: MIT
// The map view: draws the project's map, reads values under the mouse, places labels.
#ifndef SORVAN_VIEW_DESKTOP_CQUORLINVIEW_H
#define SORVAN_VIEW_DESKTOP_CQUORLINVIEW_H

#include "app/framework/document.h"

namespace sorvan {

class CQuorlinView : public CView {
    Q_OBJECT
public:
    explicit CQuorlinView(CDocument* document, QWidget* parent = nullptr);
};

}  // namespace sorvan

#endif
