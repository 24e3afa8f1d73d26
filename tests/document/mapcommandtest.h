// SPDX-License-Identifier: MIT
// The sample map behind a plain view widget, for the export and printing commands' tests.
#ifndef SORVAN_TESTS_EXPORT_MAPCOMMANDTEST_H
#define SORVAN_TESTS_EXPORT_MAPCOMMANDTEST_H

#include "support/sampleproject.h"
#include "document/mapexport.h"
#include "render/mapview.h"
#include "render/viewlayout.h"

#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace sorvan::test {

// onDraw draws the sample project as the view's OnDraw would, noting each call and the
// output it was given.
class MapCommandTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ProjectData data = sampleProject();
    ViewLayout layout;
    QWidget view;
    int draws = 0;
    QSize output;
    DrawFunction onDraw = [this](MapCanvas& canvas) {
        ++draws;
        output = QSize(canvas.outputWidth(), canvas.outputHeight());
        drawMapView(canvas, data, layout);
    };
};

}  // namespace sorvan::test

#endif
