// SPDX-License-Identifier: MIT
// The EMF canvas: canvas calls become EMF records built by libUEMF (std + libUEMF, no toolkit).
#include "export/emfcanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

extern "C" {
#include <uemf.h>
#include <uemf_utf.h>
}

namespace sorvan {

namespace {

// The map font's advance, which also measures the default font for the bounds.
constexpr int kDefaultCellWidth = 14;
constexpr int kDefaultCellHeight = 20;
// The header's byte count is 32 bits; a recording that would pass it is refused.
constexpr std::size_t kMaxMetafileBytes = 0xFFFFFFFFu - (1u << 20);
// libUEMF always streams a finished metafile to a named file; the bytes are kept from its
// buffer and written by the caller, so its own copy goes nowhere.
constexpr const char* kDiscardDevice = "/dev/null";

// Packs the colour in the Windows COLORREF layout, red in the lowest byte.
U_COLORREF colorRef(Rgb c) { return colorref3_set(c.r, c.g, c.b); }

// Converting a double outside the int range is undefined in C++, so the value is clamped first,
// and NaN, which clamping would let through, becomes 0. Floor rounds the same way on both sides of
// zero: -0.5 gives -1, where a bare cast would give 0.
std::int32_t clampInt32(double v)
{
    if (!(v == v))
        return 0;
    v = std::clamp(v, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max()));
    return std::int32_t(std::floor(v));
}

// Text as UTF-16 through libUEMF's converter; bytes that are not UTF-8 become '?'.
std::vector<std::uint16_t> toUtf16(std::string_view text)
{
    std::vector<std::uint16_t> out;
    if (text.empty())
        return out;
    std::string copy(text);
    size_t length = 0;
    // The converter returns a malloc'ed buffer, or null when it cannot convert the text; the copy
    // provides the terminating zero that a string_view does not promise. After the replacement the
    // copy is plain ASCII, so the second attempt no longer depends on the encoding.
    uint16_t* converted = U_Utf8ToUtf16le(copy.c_str(), 0, &length);
    if (!converted) {
        for (char& c : copy)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        converted = U_Utf8ToUtf16le(copy.c_str(), 0, &length);
    }
    if (converted) {
        out.assign(converted, converted + length);
        std::free(converted);
    }
    return out;
}

}  // namespace

// Converts a size in pixels to hundredths of a millimetre through the device's physical size. On a
// device 1280 pixels and 320 mm wide, 800 pixels give 800 * 320 * 100 / 1280 = 20000, or 200 mm.
// The multiplication comes first and in 64 bits, so precision is lost just once, in the final
// division.
EmfRect emfFrameForClient(int width, int height, const EmfReferenceDevice& device)
{
    if (!device.isValid())
        return {};
    auto convert = [](std::int64_t v, std::int64_t mm, std::int64_t pixels) {
        return std::int32_t(v * mm * 100 / pixels);
    };
    return {0, 0, convert(width, device.widthMm, device.widthPixels),
            convert(height, device.heightMm, device.heightPixels)};
}

// Everything recorded so far. Canvas calls append finished records to body and widen bounds as
// they go; the header is built in finish, because it needs the final bounds. The flags failed and
// tooLarge are sticky: drawing carries on without reporting, and finish turns them into an error.
// The current handles and measureFont mirror what a player would have selected at this point of
// the recording.
struct EmfCanvas::State {
    EmfReferenceDevice device;
    EmfDescription description;
    std::optional<EmfRect> frame;
    EMFHANDLES* handles = nullptr;
    std::vector<char> body;  // every record after the header, in order
    bool failed = false;
    bool tooLarge = false;
    bool finished = false;

    std::optional<IsotropicMapping> mapping;  // none: logical units are device pixels
    LogicalPoint position;
    // What has been drawn, in device pixels, with the right and bottom edges inclusive; unset
    // until something is drawn.
    std::optional<EmfRect> bounds;

    template <class T>
    struct Object {
        T value;
        std::uint32_t handle;
    };
    std::vector<Object<Pen>> pens;
    std::vector<Object<Brush>> brushes;
    std::vector<Object<MapFont>> fonts;
    std::uint32_t currentPen = U_BLACK_PEN;
    std::uint32_t currentBrush = U_WHITE_BRUSH;
    std::uint32_t currentFont = U_SYSTEM_FONT;
    // Nothing here can ask for real glyph widths, so text is measured as character count times
    // this font's width. It has to follow the selected font, or boxes and centring would be
    // computed for the wrong one.
    MapFont measureFont{kDefaultCellHeight, kDefaultCellWidth, 400};

    // Takes ownership of a malloc'ed record from libUEMF and copies it to the end of body. Null
    // means the record could not be built. The length comes from the record's own nSize, which
    // finish uses again to step from one record to the next. The owning pointer frees the record
    // even if growing body throws.
    void append(char* record)
    {
        if (!record) {
            failed = true;
            return;
        }
        const std::unique_ptr<char, void (*)(void*)> owned(record, std::free);
        const auto* emr = reinterpret_cast<const U_EMR*>(record);
        if (body.size() + emr->nSize > kMaxMetafileBytes)
            tooLarge = true;
        else
            body.insert(body.end(), record, record + emr->nSize);
    }

    double deviceX(double x) const { return mapping ? mapping->deviceX(x) : x; }
    double deviceY(double y) const { return mapping ? mapping->deviceY(y) : y; }

    // Widens the bounds by one logical point. Callers pass two opposite corners in any order,
    // since minimum and maximum sort them out even though the map's y axis points the other way
    // from the device's.
    void include(double lx, double ly)
    {
        const std::int32_t x = clampInt32(deviceX(lx));
        const std::int32_t y = clampInt32(deviceY(ly));
        if (!bounds) {
            bounds = EmfRect{x, y, x, y};
            return;
        }
        bounds->left = std::min(bounds->left, x);
        bounds->top = std::min(bounds->top, y);
        bounds->right = std::max(bounds->right, x);
        bounds->bottom = std::max(bounds->bottom, y);
    }

    // Record bounds are in device pixels with left <= right and top <= bottom. The corners are
    // sorted after the conversion, because the flipped y axis swaps upper and lower.
    U_RECTL deviceRect(double l1x, double l1y, double l2x, double l2y) const
    {
        const std::int32_t x1 = clampInt32(deviceX(l1x)), x2 = clampInt32(deviceX(l2x));
        const std::int32_t y1 = clampInt32(deviceY(l1y)), y2 = clampInt32(deviceY(l2y));
        return rectl_set(point32_set(std::min(x1, x2), std::min(y1, y2)), point32_set(std::max(x1, x2), std::max(y1, y2)));
    }

    // Returns the handle of an equal pen if there is one, and otherwise records its creation. Maps
    // select the same few pens over and over, so reuse keeps both the file and the handle table
    // small. Each new entry is remembered for deletion in restoreDefaults.
    std::uint32_t penHandle(const Pen& pen)
    {
        for (const auto& p : pens)
            if (p.value == pen)
                return p.handle;
        std::uint32_t handle = 0;
        const std::uint32_t style = pen.style == Pen::Null ? U_PS_NULL : U_PS_SOLID;
        // A logical pen takes its width from the x of this point; y is unused.
        append(createpen_set(&handle, handles, logpen_set(style, point32_set(pen.width, 0), colorRef(pen.color))));
        pens.push_back({pen, handle});
        return handle;
    }

    std::uint32_t brushHandle(const Brush& brush)
    {
        for (const auto& b : brushes)
            if (b.value == brush)
                return b.handle;
        std::uint32_t handle = 0;
        const std::uint32_t style = brush.style == Brush::Null ? U_BS_NULL : U_BS_SOLID;
        append(createbrushindirect_set(&handle, handles, logbrush_set(style, colorRef(brush.color), 0)));
        brushes.push_back({brush, handle});
        return handle;
    }

    std::uint32_t fontHandle(const MapFont& font)
    {
        for (const auto& f : fonts)
            if (f.value == font)
                return f.handle;
        uint16_t face[U_LF_FACESIZE] = {0};  // empty: the font mapper picks a fixed-pitch modern face
        U_LOGFONT logFont = logfont_set(font.height, font.width, 0, 0, font.weight, 0, 0, 0, U_DEFAULT_CHARSET, 0, 0,
                                        0, U_FIXED_PITCH | U_FF_MODERN, face);
        std::uint32_t handle = 0;
        append(extcreatefontindirectw_set(&handle, handles, reinterpret_cast<const char*>(&logFont), nullptr));
        fonts.push_back({font, handle});
        return handle;
    }

    void select(std::uint32_t handle) { append(selectobject_set(handle, handles)); }

    void text(int x, int y, std::string_view text)
    {
        const std::vector<std::uint16_t> units = toUtf16(text);
        if (units.empty())
            return;
        const int n = int(units.size());
        const int advance = measureFont.width;
        // Explicit advances make players place characters at the same fixed step the measuring
        // assumes, whatever font they substitute. Five characters at a width of 14 span 70 units.
        std::vector<std::uint32_t> dx(static_cast<std::size_t>(n), static_cast<std::uint32_t>(advance));
        // Default alignment: (x, y) is the upper-left corner, the text hangs below it.
        const U_RECTL box = deviceRect(x, y, double(x) + double(n) * advance, double(y) - measureFont.height);
        include(x, y);
        include(double(x) + double(n) * advance, double(y) - measureFont.height);
        const U_RECTL noClip = rectl_set(point32_set(0, 0), point32_set(-1, -1));
        // The text block is an intermediate buffer that the record builder copies from, so it is
        // freed separately below, while the finished record goes to append.
        char* emrText = emrtext_set(point32_set(x, y), U_NUM_STR(n), 2, const_cast<std::uint16_t*>(units.data()),
                                    U_ETO_NONE, noClip, dx.data());
        if (!emrText) {
            failed = true;
            return;
        }
        // Scale from device pixels to 0.01 mm, which viewers use in the compatible graphics mode.
        const float xScale = float(device.widthMm * 100.0 / device.widthPixels);
        const float yScale = float(device.heightMm * 100.0 / device.heightPixels);
        append(U_EMREXTTEXTOUTW_set(box, U_GM_COMPATIBLE, xScale, yScale, reinterpret_cast<PU_EMRTEXT>(emrText)));
        std::free(emrText);
    }

    // Puts the stock objects back and deletes the created ones. The selection comes first because
    // an object must not be deleted while it is selected. Clearing the lists makes a later
    // selection of the same pen record a new one instead of reusing a deleted handle.
    void restoreDefaults()
    {
        if (!pens.empty() && currentPen != U_BLACK_PEN)
            select(U_BLACK_PEN);
        if (!brushes.empty() && currentBrush != U_WHITE_BRUSH)
            select(U_WHITE_BRUSH);
        if (!fonts.empty() && currentFont != U_SYSTEM_FONT)
            select(U_SYSTEM_FONT);
        currentPen = U_BLACK_PEN;
        currentBrush = U_WHITE_BRUSH;
        currentFont = U_SYSTEM_FONT;
        measureFont = MapFont{kDefaultCellHeight, kDefaultCellWidth, 400};
        auto release = [this](auto& objects) {
            for (auto& o : objects)
                append(deleteobject_set(&o.handle, handles));
            objects.clear();
        };
        release(pens);
        release(brushes);
        release(fonts);
    }
};

// Negative sizes count as 0, and an invalid device is replaced by the default one, so the
// divisions by its pixel counts have a usable divisor. A failed handle table does not throw; it
// sets the flag that finish reports.
EmfCanvas::EmfCanvas(int width, int height, const EmfReferenceDevice& device, const EmfDescription& description,
                     std::optional<EmfRect> frame)
    : m_state(std::make_unique<State>()), m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
    m_state->device = device.isValid() ? device : kDefaultReferenceDevice;
    m_state->description = description;
    m_state->frame = frame;
    if (emf_htable_create(128, 128, &m_state->handles) != 0)
        m_state->failed = true;
}

EmfCanvas::~EmfCanvas()
{
    if (m_state->handles)
        emf_htable_free(&m_state->handles);
}


// Records the mapping for players and keeps the same mapping here for computing bounds. The window
// extent has to come before the viewport extent, because in isotropic mode the viewport is
// adjusted to the window when it is set. The negative height turns y upwards and the origin moves
// zero to the lower edge: with a height of 600, logical y = 0 lands on device y = 600.
void EmfCanvas::setMapMapping(int deviceWidth, int deviceHeight)
{
    State& s = *m_state;
    if (s.finished)
        return;
    s.mapping.emplace(deviceWidth, deviceHeight);
    s.append(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
    s.append(U_EMRSETWINDOWEXTEX_set(sizel_set(kLogicalWidth, kLogicalHeight)));
    s.append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(deviceWidth, -deviceHeight)));
    s.append(U_EMRSETVIEWPORTORGEX_set(point32_set(0, deviceHeight)));
}

void EmfCanvas::setTextColor(Rgb color)
{
    if (!m_state->finished)
        m_state->append(U_EMRSETTEXTCOLOR_set(colorRef(color)));
}

void EmfCanvas::setBackgroundColor(Rgb color)
{
    if (!m_state->finished)
        m_state->append(U_EMRSETBKCOLOR_set(colorRef(color)));
}

void EmfCanvas::setBackgroundMode(BackgroundMode mode)
{
    if (!m_state->finished)
        m_state->append(U_EMRSETBKMODE_set(mode == BackgroundMode::Transparent ? U_TRANSPARENT : U_OPAQUE));
}

void EmfCanvas::selectPen(const Pen& pen)
{
    State& s = *m_state;
    if (s.finished)
        return;
    s.currentPen = s.penHandle(pen);
    s.select(s.currentPen);
}

void EmfCanvas::selectBrush(const Brush& brush)
{
    State& s = *m_state;
    if (s.finished)
        return;
    s.currentBrush = s.brushHandle(brush);
    s.select(s.currentBrush);
}

// The measuring font changes together with the handle, since text written from here on is measured
// with it.
void EmfCanvas::selectFont(const MapFont& font)
{
    State& s = *m_state;
    if (s.finished)
        return;
    s.currentFont = s.fontHandle(font);
    s.measureFont = font;
    s.select(s.currentFont);
}

void EmfCanvas::restoreDefaultObjects()
{
    if (!m_state->finished)
        m_state->restoreDefaults();
}

// Keeps the position for the next lineTo but leaves the bounds alone, as moving draws nothing.
void EmfCanvas::moveTo(int x, int y)
{
    State& s = *m_state;
    if (s.finished)
        return;
    s.append(U_EMRMOVETOEX_set(point32_set(x, y)));
    s.position = {x, y};
}

void EmfCanvas::lineTo(int x, int y)
{
    State& s = *m_state;
    if (s.finished)
        return;
    s.append(U_EMRLINETO_set(point32_set(x, y)));
    // A line record holds just its end point, so the start is added to the bounds from the
    // remembered position.
    s.include(s.position.x, s.position.y);
    s.include(x, y);
    s.position = {x, y};
}

// Draws the points as one record without using or changing the current position. Coordinates that
// fit 16 bits go into the compact record at 4 bytes a point instead of 8; a single value such as
// 40000 switches the whole line to the 32-bit form.
void EmfCanvas::polyline(const std::vector<LogicalPoint>& points)
{
    State& s = *m_state;
    if (s.finished || points.empty())
        return;
    // Here t is the largest y and b the smallest, as the map's y grows upwards; deviceRect puts
    // them into device order.
    double l = points[0].x, r = l, b = points[0].y, t = b;
    bool fits16 = true;
    for (const LogicalPoint& p : points) {
        l = std::min(l, double(p.x));
        r = std::max(r, double(p.x));
        b = std::min(b, double(p.y));
        t = std::max(t, double(p.y));
        fits16 = fits16 && p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
    }
    const U_RECTL box = s.deviceRect(l, t, r, b);
    s.include(l, t);
    s.include(r, b);
    if (fits16) {
        std::vector<U_POINT16> p16;
        p16.reserve(points.size());
        for (const LogicalPoint& p : points)
            p16.push_back(point16_set(std::int16_t(p.x), std::int16_t(p.y)));
        s.append(U_EMRPOLYLINE16_set(box, std::uint32_t(p16.size()), p16.data()));
    } else {
        std::vector<U_POINTL> p32;
        p32.reserve(points.size());
        for (const LogicalPoint& p : points)
            p32.push_back(point32_set(p.x, p.y));
        s.append(U_EMRPOLYLINE_set(box, std::uint32_t(p32.size()), p32.data()));
    }
}

void EmfCanvas::ellipse(int left, int top, int right, int bottom)
{
    State& s = *m_state;
    if (s.finished)
        return;
    // This rectangle is the shape itself and stays in logical units, unlike the device boxes that
    // the polyline and text records carry.
    const U_RECTL box = rectl_set(point32_set(std::min(left, right), std::min(top, bottom)),
                                  point32_set(std::max(left, right), std::max(top, bottom)));
    s.append(U_EMRELLIPSE_set(box));
    s.include(left, top);
    s.include(right, bottom);
}

void EmfCanvas::fillRect(const LogicalRect& rect, const Brush& brush)
{
    State& s = *m_state;
    if (s.finished)
        return;
    // EMF has no fill-rectangle record: the brush with the null pen draws an outline-free
    // rectangle, and the canvas's own objects are put back afterwards.
    const std::uint32_t handle = s.brushHandle(brush);
    // Brush and null pen are selected past currentPen and currentBrush, which still hold the
    // canvas's own choice and can be selected again below. The null pen is a stock object and
    // needs no creation record.
    s.select(handle);
    s.select(U_NULL_PEN);
    s.append(U_EMRRECTANGLE_set(rectl_set(point32_set(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)),
                                          point32_set(std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)))));
    s.select(s.currentPen);
    s.select(s.currentBrush);
    s.include(rect.left, rect.top);
    s.include(rect.right, rect.bottom);
}

void EmfCanvas::drawImage(const LogicalRect& box, const RgbImage& image)
{
    State& s = *m_state;
    if (s.finished || image.empty())
        return;
    // One stretched bitmap record: 24-bit rows bottom-up in blue, green, red, each padded
    // to four bytes. The destination runs down from the box's upper edge: its height is
    // negative in the map's upward logical units and positive on the device, as the
    // picture's own, so players draw it upright and unmirrored.
    const std::size_t row = (std::size_t(image.width) * 3 + 3) / 4 * 4;
    const std::size_t bytes = row * std::size_t(image.height);
    // An oversized picture is refused before its pixel buffer is allocated, with the same flag
    // that append uses.
    if (bytes > kMaxMetafileBytes) {
        s.tooLarge = true;
        return;
    }
    std::vector<char> pixels(bytes, 0);
    for (int y = 0; y < image.height; ++y) {
        // Image rows run from the top, so row 0 goes to the end of the buffer. The zero fill above
        // leaves the padding bytes at 0.
        char* out = pixels.data() + std::size_t(image.height - 1 - y) * row;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* in = image.pixel(x, y);
            out[3 * x] = char(in[2]);
            out[3 * x + 1] = char(in[1]);
            out[3 * x + 2] = char(in[0]);
        }
    }
    const U_BITMAPINFOHEADER header = bitmapinfoheader_set(image.width, image.height, 1, 24, U_BI_RGB,
                                                           std::uint32_t(bytes), 0, 0, 0, 0);
    const std::unique_ptr<U_BITMAPINFO, void (*)(void*)> info(bitmapinfo_set(header, nullptr), std::free);
    if (!info) {
        s.failed = true;
        return;
    }
    s.append(U_EMRSTRETCHDIBITS_set(s.deviceRect(box.left, box.top, box.right, box.bottom),
                                    point32_set(box.left, box.top), point32_set(box.right - box.left, box.bottom - box.top),
                                    point32_set(0, 0), point32_set(image.width, image.height), U_DIB_RGB_COLORS, U_SRCCOPY,
                                    info.get(), std::uint32_t(bytes), pixels.data()));
    s.include(box.left, box.top);
    s.include(box.right, box.bottom);
}

void EmfCanvas::textOut(int x, int y, std::string_view text)
{
    if (!m_state->finished)
        m_state->text(x, y, text);
}

void EmfCanvas::drawText(std::string_view text, const LogicalRect& box, unsigned format)
{
    State& s = *m_state;
    if (s.finished)
        return;
    // The box's upper edge is its larger y (y grows upward); without single-line mode the
    // text starts there whatever the vertical flag says.
    const int upper = std::max(box.top, box.bottom);
    const int left = std::min(box.left, box.right);
    const int right = std::max(box.left, box.right);
    int x = left;
    // Centring is the one flag used. In a box from 100 to 400, five characters of width 14 take
    // 70, so x = 100 + (300 - 70) / 2 = 215. Text wider than the box gets a negative offset and
    // overhangs on both sides. The length is counted in UTF-16 units, the same count the text
    // record uses.
    if (format & kTextCenter) {
        const int width = int(toUtf16(text).size()) * s.measureFont.width;
        x = left + (right - left - width) / 2;
    }
    s.text(x, upper, text);
}

// Closes the recording and assembles the file: header, recorded body, end record. It works once,
// and afterwards the drawing calls do nothing.
std::vector<std::uint8_t> EmfCanvas::finish(std::string& error)
{
    State& s = *m_state;
    if (s.finished) {
        error = "the metafile was already closed";
        return {};
    }
    // Comes before the flags are tested, because these closing records can themselves fail or pass
    // the size limit.
    s.restoreDefaults();
    s.finished = true;
    if (s.tooLarge) {
        error = "the map has too many lines for one metafile (4 GB)";
        return {};
    }
    if (s.failed) {
        error = "not enough memory to record the metafile";
        return {};
    }

    std::u16string description;
    // The header's description is the application, a zero, the picture, then two zeros. Going
    // through unsigned char keeps bytes from 0x80 up from being sign-extended into 0xFFxx.
    for (char c : s.description.application)
        description.push_back(char16_t(static_cast<unsigned char>(c)));
    description.push_back(u'\0');
    for (char c : s.description.picture)
        description.push_back(char16_t(static_cast<unsigned char>(c)));
    description.push_back(u'\0');
    description.push_back(u'\0');

    // With nothing drawn, the rectangle ends before it starts, which marks the bounds as empty.
    const U_RECTL bounds = s.bounds ? rectl_set(point32_set(s.bounds->left, s.bounds->top),
                                                point32_set(s.bounds->right, s.bounds->bottom))
                                    : rectl_set(point32_set(0, 0), point32_set(-1, -1));
    EmfRect frame;
    if (s.frame) {
        frame = *s.frame;
    } else if (s.bounds) {
        // The extent of the drawing, its last pixel included, in 0.01 mm.
        const EmfRect far = emfFrameForClient(s.bounds->right + 1, s.bounds->bottom + 1, s.device);
        const EmfRect near = emfFrameForClient(s.bounds->left, s.bounds->top, s.device);
        frame = {near.right, near.bottom, far.right, far.bottom};
    }

    EMFTRACK* track = nullptr;
    if (emf_start(kDiscardDevice, 1 << 16, 1 << 16, &track) != 0) {
        error = "the metafile could not be started";
        return {};
    }
    std::vector<std::uint8_t> bytes;
    bool ok = true;
    char* header = U_EMRHEADER_set(bounds, rectl_set(point32_set(frame.left, frame.top), point32_set(frame.right, frame.bottom)),
                                   nullptr, U_CBSTR(description.size()),
                                   reinterpret_cast<uint16_t*>(description.data()),
                                   sizel_set(s.device.widthPixels, s.device.heightPixels),
                                   sizel_set(s.device.widthMm, s.device.heightMm), 0);
    // The last argument tells libUEMF to free the record once it is appended. The header and end
    // record are its own allocations, so they pass 1; the body records below lie inside a vector
    // and must pass 0.
    ok = header && emf_append(reinterpret_cast<U_ENHMETARECORD*>(header), track, 1) == 0;
    std::size_t at = 0;
    while (ok && at < s.body.size()) {
        auto* record = reinterpret_cast<U_ENHMETARECORD*>(s.body.data() + at);
        // Body is a plain run of records, and each one's size leads to the next; append copied
        // exactly nSize bytes, so the walk ends at the end of body.
        const std::size_t size = reinterpret_cast<const U_EMR*>(record)->nSize;
        ok = emf_append(record, track, 0) == 0;
        at += size;
    }
    if (ok) {
        char* end = U_EMREOF_set(0, nullptr, track);
        ok = end && emf_append(reinterpret_cast<U_ENHMETARECORD*>(end), track, 1) == 0;
    }
    // Runs after the end record and takes the handle table, which is why the table lives until the
    // canvas is destroyed.
    if (ok)
        ok = emf_finish(track, s.handles) == 0;
    if (ok)
        bytes.assign(reinterpret_cast<const std::uint8_t*>(track->buf),
                     reinterpret_cast<const std::uint8_t*>(track->buf) + track->used);
    else
        error = "the metafile could not be assembled";
    emf_free(&track);
    return bytes;
}

// Runs one complete recording: sets up a canvas, lets draw fill it and returns the finished bytes,
// or an empty vector with error set. An empty draw function is allowed and gives a metafile
// without drawing.
std::vector<std::uint8_t> recordMetafile(int w, int h, const EmfReferenceDevice& device,
                                         const EmfDescription& description, bool clientFrame,
                                         const std::function<void(MapCanvas&)>& draw, std::string& error)
{
    if (w <= 0 || h <= 0) {
        error = "the map view has no area to draw";
        return {};
    }
    try {
        const EmfReferenceDevice& used = device.isValid() ? device : kDefaultReferenceDevice;
        std::optional<EmfRect> frame;
        if (clientFrame)
            frame = emfFrameForClient(w, h, used);
        EmfCanvas canvas(w, h, used, description, frame);
        if (draw)
            draw(canvas);
        return canvas.finish(error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to record the metafile";
        return {};
    }
}

}  // namespace sorvan
