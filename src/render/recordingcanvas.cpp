// SPDX-License-Identifier: MIT
// The recording canvas (std only).
#include "render/recordingcanvas.h"

namespace sorvan {

// Turns each drawing call into a CanvasOp appended to one list, so a drawing can be inspected
// instead of looked at. State setters change the current state first and record second, so their
// op carries the new state; drawing calls record under the state as it stands and then fill in
// their own coordinates, text or image. The queries search that list afterwards. Nothing is scaled
// or clipped: coordinates stay logical, as passed.
RecordingCanvas::RecordingCanvas(int outputWidth, int outputHeight)
    : m_width(outputWidth), m_height(outputHeight)
{
}

// The reference points into m_ops and holds only until the next record() or clear(), since
// push_back may move the elements; callers fill it in at once.
CanvasOp& RecordingCanvas::record(CanvasOp::Kind kind)
{
    // The whole state is copied, so later setters leave earlier ops unchanged. The initialisers
    // are positional and must follow the member order of CanvasOp.
    CanvasOp op{kind, {}, {}, {}, 0, {}, {}, m_state};
    m_ops.push_back(std::move(op));
    return m_ops.back();
}

void RecordingCanvas::setMapMapping(int deviceWidth, int deviceHeight)
{
    m_state.mappingWidth = deviceWidth;
    m_state.mappingHeight = deviceHeight;
    record(CanvasOp::SetMapping);
}

void RecordingCanvas::setTextColor(Rgb color)
{
    m_state.textColor = color;
    record(CanvasOp::SetTextColor);
}

void RecordingCanvas::setBackgroundColor(Rgb color)
{
    m_state.backgroundColor = color;
    record(CanvasOp::SetBackgroundColor);
}

void RecordingCanvas::setBackgroundMode(BackgroundMode mode)
{
    m_state.backgroundMode = mode;
    record(CanvasOp::SetBackgroundMode);
}

void RecordingCanvas::selectPen(const Pen& pen)
{
    m_state.pen = pen;
    record(CanvasOp::SelectPen);
}

void RecordingCanvas::selectBrush(const Brush& brush)
{
    m_state.brush = brush;
    record(CanvasOp::SelectBrush);
}

void RecordingCanvas::selectFont(const MapFont& font)
{
    m_state.font = font;
    m_state.fontSelected = true;
    record(CanvasOp::SelectFont);
}

void RecordingCanvas::restoreDefaultObjects()
{
    // Only pen, brush and font go back to defaults; colours, background mode and mapping stay as
    // set.
    m_state.pen = Pen{};
    m_state.brush = Brush{};
    m_state.font = MapFont{};
    m_state.fontSelected = false;
    record(CanvasOp::RestoreObjects);
}

void RecordingCanvas::moveTo(int x, int y)
{
    m_position = {x, y};
    record(CanvasOp::MoveTo).points = {m_position};
}

void RecordingCanvas::lineTo(int x, int y)
{
    CanvasOp& op = record(CanvasOp::LineTo);
    // The start is stored before m_position moves on: moveTo(0, 0), lineTo(10, 0), lineTo(10, 5)
    // records (0, 0)-(10, 0) and then (10, 0)-(10, 5).
    op.points = {m_position, {x, y}};
    m_position = {x, y};
}

void RecordingCanvas::polyline(const std::vector<LogicalPoint>& points)
{
    // The current position is neither used nor moved, so a following lineTo starts where the last
    // moveTo or lineTo ended.
    record(CanvasOp::Polyline).points = points;
}

void RecordingCanvas::ellipse(int left, int top, int right, int bottom)
{
    record(CanvasOp::Ellipse).rect = {left, top, right, bottom};
}

void RecordingCanvas::fillRect(const LogicalRect& rect, const Brush& brush)
{
    CanvasOp& op = record(CanvasOp::FillRect);
    op.rect = rect;
    // Kept apart from state.brush, which still holds the selected brush.
    op.fillBrush = brush;
}

void RecordingCanvas::drawImage(const LogicalRect& box, const RgbImage& image)
{
    CanvasOp& op = record(CanvasOp::DrawImage);
    op.rect = box;
    op.image = image;
}

void RecordingCanvas::textOut(int x, int y, std::string_view text)
{
    CanvasOp& op = record(CanvasOp::TextOut);
    op.points = {{x, y}};
    op.text = std::string(text);
}

void RecordingCanvas::drawText(std::string_view text, const LogicalRect& box, unsigned format)
{
    CanvasOp& op = record(CanvasOp::DrawText);
    op.rect = box;
    op.text = std::string(text);
    op.format = format;
}

// Recording another call or clearing also invalidates the pointers.
std::vector<const CanvasOp*> RecordingCanvas::opsOf(CanvasOp::Kind kind) const&
{
    std::vector<const CanvasOp*> found;
    for (const CanvasOp& op : m_ops)
        if (op.kind == kind)
            found.push_back(&op);
    return found;
}

std::vector<RecordedSegment> RecordingCanvas::lineSegments() const
{
    std::vector<RecordedSegment> segments;
    for (const CanvasOp& op : m_ops)
        if (op.kind == CanvasOp::LineTo)
            segments.push_back({op.points[0], op.points[1], op.state.pen});
    return segments;
}

std::vector<RecordedSegment> RecordingCanvas::lineSegments(Rgb penColor) const
{
    std::vector<RecordedSegment> segments;
    for (const RecordedSegment& s : lineSegments())
        if (s.pen.color == penColor)
            segments.push_back(s);
    return segments;
}

std::vector<std::string> RecordingCanvas::texts() const
{
    std::vector<std::string> found;
    for (const CanvasOp& op : m_ops)
        if (op.kind == CanvasOp::TextOut || op.kind == CanvasOp::DrawText)
            found.push_back(op.text);
    return found;
}

int RecordingCanvas::firstIndexOf(CanvasOp::Kind kind) const
{
    for (std::size_t i = 0; i < m_ops.size(); ++i)
        if (m_ops[i].kind == kind)
            return int(i);
    return -1;
}

int RecordingCanvas::lastIndexOf(CanvasOp::Kind kind) const
{
    // Counts one above the index because an unsigned i cannot pass below zero; with 3 ops it tests
    // 2, 1, 0, and with none the loop is skipped.
    for (std::size_t i = m_ops.size(); i > 0; --i)
        if (m_ops[i - 1].kind == kind)
            return int(i - 1);
    return -1;
}

void RecordingCanvas::clear()
{
    // State and position survive, so the next op still carries the pen, font and mapping set
    // before.
    m_ops.clear();
}

}  // namespace sorvan
