// SPDX-License-Identifier: MIT
// A canvas that records the map as a standard enhanced metafile through libUEMF (std + libUEMF, no toolkit).
#ifndef SORVAN_EXPORT_EMFCANVAS_H
#define SORVAN_EXPORT_EMFCANVAS_H

#include "render/mapcanvas.h"
#include "render/mapping.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorvan {

// The device a metafile is recorded against: its size in millimetres (HORZSIZE,
// VERTSIZE) and in pixels (HORZRES, VERTRES). Device units of the metafile are its pixels.
struct EmfReferenceDevice {
    int widthMm = 320;
    int heightMm = 240;
    int widthPixels = 1280;
    int heightPixels = 1024;

    bool isValid() const { return widthMm > 0 && heightMm > 0 && widthPixels > 0 && heightPixels > 0; }
};

// What sorvan-batch records against, and what the desktop falls back to when the screen
// reports no physical size.
constexpr EmfReferenceDevice kDefaultReferenceDevice{};

// The two strings of the header's description; each is ended by a NUL, then one more NUL.
struct EmfDescription {
    std::string application;
    std::string picture;
};

struct EmfRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const EmfRect&) const = default;
};

// The rectangle (0, 0, w, h) of the reference device in 0.01 mm: x * widthMm * 100 /
// widthPixels and y * heightMm * 100 / heightPixels, one truncating division each.
EmfRect emfFrameForClient(int width, int height, const EmfReferenceDevice& device);

// Records every canvas operation as the matching EMF record, in call order. The output
// rectangle is width x height pixels of the reference device. When frame is given it is
// the header's frame (0.01 mm); otherwise the frame is computed from the extent of what
// was drawn. finish() closes the recording.
class EmfCanvas : public MapCanvas {
public:
    EmfCanvas(int width, int height, const EmfReferenceDevice& device, const EmfDescription& description,
              std::optional<EmfRect> frame);
    ~EmfCanvas() override;
    EmfCanvas(const EmfCanvas&) = delete;
    EmfCanvas& operator=(const EmfCanvas&) = delete;

    // The whole metafile (header, records, end record), or empty with error set when it
    // could not be assembled. Drawing after finish() is ignored.
    std::vector<std::uint8_t> finish(std::string& error);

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

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_width;
    int m_height;
};

// The two descriptions the program writes: a saved file and a clipboard copy.
inline const EmfDescription kEmfSaveDescription{"VUVAVO", "save"};
inline const EmfDescription kEmfCopyDescription{"ImageName", "Copy"};

// The map recorded by draw on a w x h output of the reference device: with clientFrame
// the frame is the whole output rectangle (a saved file), otherwise the extent of the
// drawing (a copy). Empty with error set on failure or when w or h is not positive.
std::vector<std::uint8_t> recordMetafile(int w, int h, const EmfReferenceDevice& device,
                                         const EmfDescription& description, bool clientFrame,
                                         const std::function<void(MapCanvas&)>& draw, std::string& error);

}  // namespace sorvan

#endif
