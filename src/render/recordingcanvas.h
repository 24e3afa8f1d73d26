// SPDX-License-Identifier: MIT
// A MapCanvas that keeps every call with its logical coordinates and the state it ran in, for tests (std only).
#ifndef SORVAN_RENDER_RECORDINGCANVAS_H
#define SORVAN_RENDER_RECORDINGCANVAS_H

#include "render/mapcanvas.h"

#include <string>
#include <vector>

namespace sorvan {

// The drawing state a recorded call ran in (the state after it, for the state setters).
struct CanvasState {
    Pen pen;
    Brush brush;
    MapFont font;
    bool fontSelected = false;  // false while the device's default font is current
    Rgb textColor = kBlack;
    Rgb backgroundColor = kWhite;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    int mappingWidth = 0, mappingHeight = 0;  // 0 until setMapMapping
};

struct CanvasOp {
    enum Kind {
        SetMapping, SetTextColor, SetBackgroundColor, SetBackgroundMode,
        SelectPen, SelectBrush, SelectFont, RestoreObjects,
        MoveTo, LineTo, Polyline, Ellipse, FillRect, TextOut, DrawText, DrawImage,
    };
    Kind kind;
    // MoveTo/TextOut: the point; LineTo: the start (current position) and the end;
    // Polyline: its points; Ellipse/FillRect/DrawText/DrawImage: the rectangle in rect.
    std::vector<LogicalPoint> points;
    LogicalRect rect;
    std::string text;
    unsigned format = 0;
    Brush fillBrush;  // FillRect's own brush
    RgbImage image;   // DrawImage's picture
    CanvasState state;
};

// A drawn straight line: one lineTo from the current position.
struct RecordedSegment {
    LogicalPoint from, to;
    Pen pen;
    bool operator==(const RecordedSegment&) const = default;
};

class RecordingCanvas : public MapCanvas {
public:
    explicit RecordingCanvas(int outputWidth = 1200, int outputHeight = 1000);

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
    void textOut(int x, int y, std::string_view text) override;
    void drawText(std::string_view text, const LogicalRect& box, unsigned format) override;
    void drawImage(const LogicalRect& box, const RgbImage& image) override;

    const std::vector<CanvasOp>& ops() const& { return m_ops; }
    const std::vector<CanvasOp>& ops() && = delete;
    const CanvasState& state() const { return m_state; }
    // Pointers into ops(): only of a canvas that outlives them, never of a temporary.
    std::vector<const CanvasOp*> opsOf(CanvasOp::Kind kind) const&;
    std::vector<const CanvasOp*> opsOf(CanvasOp::Kind kind) && = delete;
    // Every lineTo (not polylines), in drawing order.
    std::vector<RecordedSegment> lineSegments() const;
    // The lineTo segments drawn with a pen of the given colour.
    std::vector<RecordedSegment> lineSegments(Rgb penColor) const;
    // Texts of TextOut and DrawText, in drawing order.
    std::vector<std::string> texts() const;
    // Index in ops() of the first/last op of a kind, -1 when there is none.
    int firstIndexOf(CanvasOp::Kind kind) const;
    int lastIndexOf(CanvasOp::Kind kind) const;
    void clear();

private:
    CanvasOp& record(CanvasOp::Kind kind);

    int m_width;
    int m_height;
    CanvasState m_state;
    LogicalPoint m_position;
    std::vector<CanvasOp> m_ops;
};

}  // namespace sorvan

#endif
