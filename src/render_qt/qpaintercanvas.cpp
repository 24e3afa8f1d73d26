// SPDX-License-Identifier: MIT
// The QPainter canvas: the map mapping applied point by point, segments drawn in batches.
#include "render_qt/qpaintercanvas.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace sorvan {

namespace {

// Enough segments per drawLines call to keep the call overhead negligible, few enough to
// keep the buffer small for grids of millions of cells.
constexpr qsizetype kSegmentBatch = 16384;
// A stretched face whose cell misses the wanted width by more than this is scaled instead.
constexpr double kStretchTolerance = 0.03;
// Measuring size of the face: large enough that integer pixel sizes give the ratio exactly.
constexpr int kReferencePixelSize = 200;

QColor toQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

QFont baseMapFace(int weight)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace, QFont::PreferDefault);
    font.setFixedPitch(true);
    font.setKerning(false);
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

QPainterCanvas::QPainterCanvas(QPainter& painter, int outputWidth, int outputHeight)
    : m_painter(painter), m_width(outputWidth), m_height(outputHeight),
      m_mapping(outputWidth, outputHeight)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setBackgroundMode(Qt::TransparentMode);
    m_painter.setBrush(QBrush(toQColor(m_brush.color)));
    applyFont();
    m_segments.reserve(kSegmentBatch);
}

QPainterCanvas::~QPainterCanvas()
{
    flush();
    m_painter.restore();
}

void QPainterCanvas::flush()
{
    if (m_segments.isEmpty())
        return;
    useLinePen();
    m_painter.drawLines(m_segments);
    m_segments.clear();
}

QPointF QPainterCanvas::toDevice(int x, int y) const
{
    return {m_mapping.deviceX(x), m_mapping.deviceY(y)};
}

// The painter holds either the line pen or the text colour; each is set only on a change.
void QPainterCanvas::useLinePen()
{
    if (m_activePen != ActivePen::Line) {
        m_painter.setPen(devicePen());
        m_activePen = ActivePen::Line;
    }
}

void QPainterCanvas::useTextPen()
{
    if (m_activePen != ActivePen::Text) {
        m_painter.setPen(QPen(m_textColor));
        m_activePen = ActivePen::Text;
    }
}

QPen QPainterCanvas::devicePen() const
{
    if (m_pen.style == Pen::Null)
        return QPen(Qt::NoPen);
    QPen pen(toQColor(m_pen.color));
    if (m_pen.width <= 0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(m_pen.width * m_mapping.scale());
        pen.setCosmetic(false);
    }
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Scales a fixed-pitch face so its cell (ascent + descent by one advance) fills the map
// font's cell on this device: the pixel size sets the height, the stretch the width.
void QPainterCanvas::applyFont()
{
    const double cellHeight = std::max(1.0, m_mapFont.height * m_mapping.scale());
    const double cellWidth = std::max(1.0, m_mapFont.width * m_mapping.scale());
    QPaintDevice* device = m_painter.device();

    QFont font = baseMapFace(m_mapFont.weight);
    font.setPixelSize(kReferencePixelSize);
    const QFontMetricsF reference(font, device);
    const double heightPerPixel = reference.height() / kReferencePixelSize;
    font.setPixelSize(std::max(1, int(std::lround(cellHeight / std::max(0.1, heightPerPixel)))));

    const double advance = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
    m_horizontalScale = 1;
    if (advance > 0) {
        font.setStretch(std::clamp(int(std::lround(100 * cellWidth / advance)), 1, 4000));
        const double stretched = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('0'));
        if (!(std::fabs(stretched - cellWidth) <= kStretchTolerance * cellWidth)) {
            font.setStretch(QFont::Unstretched);
            m_horizontalScale = cellWidth / advance;
        }
    }
    m_font = font;
    m_painter.setFont(m_font);
    m_fontAscent = QFontMetricsF(font, device).ascent();
    m_cellAdvance = cellWidth;
}

void QPainterCanvas::setMapMapping(int deviceWidth, int deviceHeight)
{
    flush();
    m_mapping = IsotropicMapping(deviceWidth, deviceHeight);
    m_activePen = ActivePen::Unknown;
    applyFont();
}

void QPainterCanvas::setTextColor(Rgb color)
{
    m_textColor = toQColor(color);
    if (m_activePen == ActivePen::Text)
        m_activePen = ActivePen::Unknown;
}

void QPainterCanvas::setBackgroundColor(Rgb color)
{
    m_backgroundColor = toQColor(color);
}

void QPainterCanvas::setBackgroundMode(BackgroundMode mode)
{
    m_backgroundMode = mode;
}

void QPainterCanvas::selectPen(const Pen& pen)
{
    if (pen == m_pen)
        return;
    flush();
    m_pen = pen;
    if (m_activePen == ActivePen::Line)
        m_activePen = ActivePen::Unknown;
}

void QPainterCanvas::selectBrush(const Brush& brush)
{
    m_brush = brush;
}

void QPainterCanvas::selectFont(const MapFont& font)
{
    if (font == m_mapFont)
        return;
    m_mapFont = font;
    applyFont();
}

void QPainterCanvas::restoreDefaultObjects()
{
    selectPen(Pen{});
    selectBrush(Brush{});
    selectFont(MapFont{});
}

void QPainterCanvas::moveTo(int x, int y)
{
    m_position = toDevice(x, y);
}

void QPainterCanvas::lineTo(int x, int y)
{
    const QPointF to = toDevice(x, y);
    m_segments.append(QLineF(m_position, to));
    m_position = to;
    if (m_segments.size() >= kSegmentBatch)
        flush();
}

void QPainterCanvas::polyline(const std::vector<LogicalPoint>& points)
{
    flush();
    QPolygonF polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const LogicalPoint& p : points)
        polygon.append(toDevice(p.x, p.y));
    useLinePen();
    m_painter.drawPolyline(polygon);
}

void QPainterCanvas::ellipse(int left, int top, int right, int bottom)
{
    flush();
    useLinePen();
    m_painter.setBrush(m_brush.style == Brush::Null ? QBrush(Qt::NoBrush) : QBrush(toQColor(m_brush.color)));
    m_painter.drawEllipse(QRectF(toDevice(left, top), toDevice(right, bottom)).normalized());
}

void QPainterCanvas::fillRect(const LogicalRect& rect, const Brush& brush)
{
    flush();
    if (brush.style == Brush::Null)
        return;
    m_painter.fillRect(QRectF(toDevice(rect.left, rect.top), toDevice(rect.right, rect.bottom)).normalized(),
        toQColor(brush.color));
}

void QPainterCanvas::drawImage(const LogicalRect& box, const RgbImage& image)
{
    flush();
    if (image.empty())
        return;
    // The picture's own rows, not a copy of them at every paint.
    const QImage picture(image.pixels.data(), image.width, image.height, qsizetype(image.width) * 3,
                         QImage::Format_RGB888);
    m_painter.save();
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.drawImage(QRectF(toDevice(box.left, box.top), toDevice(box.right, box.bottom)).normalized(), picture);
    m_painter.restore();
}

double QPainterCanvas::textWidth(const QString& text) const
{
    return double(text.size()) * m_cellAdvance;
}

void QPainterCanvas::drawTextCell(const QPointF& topLeft, const QString& text)
{
    if (m_backgroundMode == BackgroundMode::Opaque) {
        const QRectF cell(topLeft, QSizeF(textWidth(text), std::max(1.0, m_mapFont.height * m_mapping.scale())));
        m_painter.fillRect(cell, m_backgroundColor);
    }
    useTextPen();
    if (m_horizontalScale == 1) {
        m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + m_fontAscent), text);
    } else {
        m_painter.save();
        m_painter.translate(topLeft);
        m_painter.scale(m_horizontalScale, 1);
        m_painter.drawText(QPointF(0, m_fontAscent), text);
        m_painter.restore();
    }
}

void QPainterCanvas::textOut(int x, int y, std::string_view text)
{
    flush();
    drawTextCell(toDevice(x, y), QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void QPainterCanvas::drawText(std::string_view text, const LogicalRect& box, unsigned format)
{
    flush();
    const QString qtext = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const QRectF area = QRectF(toDevice(box.left, box.top), toDevice(box.right, box.bottom)).normalized();
    const double left = (format & kTextCenter) ? area.center().x() - textWidth(qtext) / 2 : area.left();
    // Without single-line mode the vertical centring flag does nothing: the text starts
    // at the box's upper edge, and like a clipped DrawText it stays inside the box.
    m_painter.save();
    m_painter.setClipRect(area, Qt::IntersectClip);
    drawTextCell(QPointF(left, area.top()), qtext);
    m_painter.restore();
    m_activePen = ActivePen::Unknown;
}

}  // namespace sorvan
