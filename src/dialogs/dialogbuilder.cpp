// SPDX-License-Identifier: MIT
// Builds a dialog's widgets from its template, converting dialog units with the font's metrics.
#include "dialogs/dialogbuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace sorvan {
namespace {

// The width an edit draws its text in: inside its frame, less the two pixels QLineEdit
// keeps of its own on each side.
int editTextRoom(const QLineEdit& edit)
{
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    return edit.width() - 2 * frame - 4;
}

// An edit that does not scroll horizontally accepts no more text than it can show. As a
// validator, an insertion that runs past the visible width is taken back, while a text
// that was already too wide (set by the program) can still be shortened.
class WidthLimiter : public QValidator {
public:
    explicit WidthLimiter(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int&) const override
    {
        return m_edit->fontMetrics().horizontalAdvance(input) <= editTextRoom(*m_edit) ? Acceptable : Invalid;
    }

private:
    QLineEdit* m_edit;
};

QString widgetName(const ControlTemplate& c, std::size_t index)
{
    return c.id == kNoId ? QStringLiteral("control%1").arg(index) : QStringLiteral("id%1").arg(c.id);
}

QWidget* createControl(QDialog& dialog, const ControlTemplate& c)
{
    const QString text = QString::fromLatin1(c.text.c_str());
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, &dialog);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(&dialog);
        edit->setFrame((c.style & kBorder) != 0);
        if (!(c.style & kAutoHScroll))
            edit->setValidator(new WidthLimiter(edit));
        return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, &dialog);
        // Enter is routed by the dialog itself, so buttons never take it over on focus.
        button->setAutoDefault(false);
        button->setDefault(c.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text, &dialog);
        // Exclusivity comes from the template's groups, not from sharing a parent.
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(&dialog);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        // It lies over the controls it boxes; clicks must reach them.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        return frame;
    }
    case ControlKind::List: {
        auto* list = new QListWidget(&dialog);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy((c.style & kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
        list->setFrameShape((c.style & kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
        return list;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(&dialog);
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            icon = dialog.style()->standardIcon(QStyle::SP_ComputerIcon);
        label->setPixmap(icon.pixmap(32, 32));
        return label;
    }
    }
    return new QWidget(&dialog);
}

// Whether a control's fixed text shows whole in its rectangle with this font: a label's
// wrapped lines, or the single line a button or radio button has beside its decorations.
// Only the first `visibleWidth` pixels across are clear of a black frame drawn over it.
bool textFits(const QWidget& widget, ControlKind kind, const QFont& font, int visibleWidth)
{
    const QFontMetrics metrics(font);
    if (kind == ControlKind::Label) {
        const auto* label = static_cast<const QLabel*>(&widget);
        const QRect room = label->contentsRect();
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        // The layout's lines are a fraction of a pixel taller than the glyphs; the last
        // line needs only the font's height.
        const int lines = std::max(1, needed.height() / metrics.lineSpacing());
        const int height = (lines - 1) * metrics.lineSpacing() + metrics.height();
        return needed.width() <= room.width() && room.left() + needed.width() <= visibleWidth &&
               height <= room.height();
    }
    const auto* button = static_cast<const QAbstractButton*>(&widget);
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = widget.rect();
    option.text = button->text();
    option.fontMetrics = metrics;
    const QStyle::SubElement contents =
        kind == ControlKind::Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
    const QRect room = widget.style()->subElementRect(contents, &option, &widget);
    const int width = metrics.horizontalAdvance(button->text());
    return width <= room.width() && room.left() + width <= visibleWidth && metrics.height() <= widget.height();
}

void fitText(QWidget& widget, ControlKind kind, int visibleWidth)
{
    if (kind == ControlKind::Edit) {
        auto* edit = static_cast<QLineEdit*>(&widget);
        // An edit that refuses what it cannot show never needs a smaller font.
        if (edit->validator())
            return;
        // The field's text comes later and changes; it is fitted afresh each time. A text
        // too long to show whole even smaller scrolls in the dialog's own font.
        const QFont own = edit->font();
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, own](const QString& text) {
            const auto fits = [&](const QFont& f) {
                return QFontMetrics(f).horizontalAdvance(text) <= editTextRoom(*edit);
            };
            const QFont wanted = fits(own) ? own : DialogBuilder::smallerFontThatFits(own, fits).value_or(own);
            if (QFontInfo(edit->font()).pixelSize() != QFontInfo(wanted).pixelSize())
                edit->setFont(wanted);
        });
        return;
    }
    const bool hasText = kind == ControlKind::Label || kind == ControlKind::Radio ||
                         kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton;
    if (!hasText)
        return;
    const QString text = kind == ControlKind::Label ? static_cast<const QLabel&>(widget).text()
                                                    : static_cast<const QAbstractButton&>(widget).text();
    const auto fits = [&](const QFont& f) { return textFits(widget, kind, f, visibleWidth); };
    if (text.isEmpty() || fits(widget.font()))
        return;
    // Even where it cannot show whole, the smallest size shows the most of it.
    widget.setFont(
        DialogBuilder::smallerFontThatFits(widget.font(), fits).value_or(DialogBuilder::smallestFont(widget.font())));
}

// A black frame is drawn over the controls it boxes, and some run past its right side:
// their text must end before the frame's line.
int visibleWidth(const QRect& control, const std::vector<QRect>& frames)
{
    int visible = std::numeric_limits<int>::max();
    for (const QRect& f : frames) {
        const bool startsInside = f.left() < control.left() && control.left() < f.right() &&
                                  f.top() < control.top() && control.top() < f.bottom();
        if (startsInside && control.right() >= f.right())
            visible = std::min(visible, f.right() - control.left() - 1);
    }
    return visible;
}

Qt::FocusPolicy focusPolicy(const ControlTemplate& c)
{
    if (c.kind == ControlKind::Label || c.kind == ControlKind::BlackFrame || c.kind == ControlKind::Icon)
        return Qt::NoFocus;
    return (c.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

void placeDialog(QDialog& dialog, const DialogTemplate& t, const DialogUnits& units)
{
    const QRect r = units.toPixels(t.x, t.y, t.width, t.height);
    dialog.setFixedSize(r.size());
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (t.centred) {
        QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = owner ? owner->geometry() : (screen ? screen->availableGeometry() : QRect());
        if (area.isValid())
            dialog.move(area.center() - QPoint(r.width() / 2, r.height() / 2));
        return;
    }
    const QPoint origin = owner ? owner->geometry().topLeft() : QPoint();
    dialog.move(origin + r.topLeft());
}

}  // namespace

DialogUnits DialogUnits::ofFont(const QFont& font)
{
    // The average character width is that of the 52 Latin letters, rounded to whole pixels
    // as the templates' layout assumes; a font's own average ignores how wide text really is.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int average = (letters / 26 + 1) / 2;
    return {average / 4.0, metrics.height() / 8.0};
}

QRect DialogUnits::toPixels(int x, int y, int width, int height) const
{
    const auto h = [this](int v) { return int(std::lround(v * horizontal)); };
    const auto v = [this](int value) { return int(std::lround(value * vertical)); };
    return {h(x), v(y), h(width), v(height)};
}

QWidget* DialogControls::control(int id) const
{
    if (id == kNoId)
        return nullptr;
    for (const Entry& e : m_entries)
        if (e.control->id == id)
            return e.widget;
    return nullptr;
}

QFont DialogBuilder::smallestFont(QFont font)
{
    font.setPixelSize(std::max(1, (QFontInfo(font).pixelSize() * 4 + 4) / 5));
    return font;
}

std::optional<QFont> DialogBuilder::smallerFontThatFits(QFont font, const std::function<bool(const QFont&)>& fits)
{
    const int smallest = QFontInfo(smallestFont(font)).pixelSize();
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        if (fits(font))
            return font;
    }
    return std::nullopt;
}

QFont DialogBuilder::dialogFont(const DialogFont& font)
{
    QFont result;
    switch (font.face) {
    // Faces metric-compatible with the ones the templates' layout was drawn with come
    // first; the platform's generic face only if none of them is installed.
    case DialogFontFace::SansSerif:
        result.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Sans Serif")});
        result.setStyleHint(QFont::SansSerif);
        break;
    case DialogFontFace::Serif:
        result.setFamilies(
            {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"), QStringLiteral("Serif")});
        result.setStyleHint(QFont::Serif);
        break;
    case DialogFontFace::System:
        result = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        break;
    }
    if (font.pointSize > 0)
        result.setPointSize(font.pointSize);
    return result;
}

DialogControls DialogBuilder::build(QDialog& dialog, const DialogTemplate& t)
{
    const QFont font = dialogFont(t.font);
    dialog.setFont(font);
    dialog.setWindowTitle(QString::fromLatin1(t.title.c_str()));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    const DialogUnits units = DialogUnits::ofFont(font);
    placeDialog(dialog, t, units);

    std::vector<QRect> frames;
    for (const ControlTemplate& c : t.controls)
        if (c.kind == ControlKind::BlackFrame)
            frames.push_back(units.toPixels(c.x, c.y, c.width, c.height));

    DialogControls built;
    QButtonGroup* group = nullptr;
    QWidget* previousTabStop = nullptr;
    for (std::size_t index = 0; index < t.controls.size(); ++index) {
        const ControlTemplate& c = t.controls[index];
        if (c.style & kGroup)
            group = nullptr;
        QWidget* widget = createControl(dialog, c);
        widget->setObjectName(widgetName(c, index));
        widget->setGeometry(units.toPixels(c.x, c.y, c.width, c.height));
        widget->setFocusPolicy(focusPolicy(c));
        fitText(*widget, c.kind, visibleWidth(widget->geometry(), frames));
        if (c.kind == ControlKind::Radio) {
            if (!group) {
                group = new QButtonGroup(&dialog);
                group->setExclusive(true);
                built.m_radioGroups.push_back(group);
            }
            group->addButton(static_cast<QRadioButton*>(widget), c.id);
        }
        if (c.style & kTabStop) {
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        }
        built.m_entries.push_back({&c, widget});
    }
    return built;
}

}  // namespace sorvan
