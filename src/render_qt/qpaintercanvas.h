// SPDX-License-Identifier: MIT
// The map canvas on a QPainter: screen, printer, preview and off-screen images (QtGui only).
#ifndef SORVAN_RENDER_QT_QPAINTERCANVAS_H
#define SORVAN_RENDER_QT_QPAINTERCANVAS_H

#include "render/mapcanvas.h"
#include "render/mapping.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPen>
#include <QVector>

class QPainter;

namespace sorvan {

// Draws on a painter whose device shows an output rectangle of width x height device
// units at its origin. The canvas applies the isotropic mapping itself, so text stays
// upright; lines are drawn without antialiasing, pens of width 0 as cosmetic one-pixel
// pens. Consecutive moveTo/lineTo segments are collected and drawn with one drawLines
// whenever anything else is drawn, the pen or mapping changes, flush() is called or the canvas
// goes away. The painter's own state is saved at construction and restored at the end.
class QPainterCanvas : public MapCanvas {
public:
    QPainterCanvas(QPainter& painter, int outputWidth, int outputHeight);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;

    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }

    void setMapMapping(int deviceWidth, int deviceHeight) override;
    void setTextColor(Rgb color) override;
    void setBackgroundColor(Rgb color) override;
    void setBackgroundMode(BackgroundMode mode) override;
    void selectPen(const Pen& pen) override;
    void selectBrush(const Brush& brush) override;
    void selectFont(const MapFont& font) override;
    void restoreDefaultObjects() override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void polyline(const std::vector<LogicalPoint>& points) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void fillRect(const LogicalRect& rect, const Brush& brush) override;
    void drawImage(const LogicalRect& box, const RgbImage& image) override;
    void textOut(int x, int y, std::string_view text) override;
    void drawText(std::string_view text, const LogicalRect& box, unsigned format) override;

    // Draws the collected segments now.
    void flush();
    const IsotropicMapping& mapping() const { return m_mapping; }
    // The Qt font that stands for the map font on this device.
    QFont deviceFont() const { return m_font; }

private:
    QPointF toDevice(int x, int y) const;
    QPen devicePen() const;
    void useLinePen();
    void useTextPen();
    void applyFont();
    // Draws text with its cell's upper-left corner at device point topLeft.
    void drawTextCell(const QPointF& topLeft, const QString& text);
    double textWidth(const QString& text) const;

    QPainter& m_painter;
    int m_width;
    int m_height;
    IsotropicMapping m_mapping;
    Pen m_pen;
    Brush m_brush;
    MapFont m_mapFont;
    QFont m_font;
    double m_fontAscent = 0;
    double m_cellAdvance = 0;  // device width of one character cell
    double m_horizontalScale = 1;  // applied when the face cannot be stretched to the cell
    QColor m_textColor = Qt::black;
    QColor m_backgroundColor = Qt::white;
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
    enum class ActivePen { Unknown, Line, Text };
    ActivePen m_activePen = ActivePen::Unknown;
    QPointF m_position;
    QVector<QLineF> m_segments;
};

}  // namespace sorvan

#endif
