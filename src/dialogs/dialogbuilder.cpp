// SPDX-License-Identifier: MIT
// Builds a dialog's widgets from its template, converting dialog units with the font's metrics.
#include "dialogs/dialogbuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QFontDatabase>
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
#include <QValidator>

#include <cmath>

namespace sorvan {
namespace {

// An edit that does not scroll horizontally accepts no more text than it can show. As a
// validator, an insertion that runs past the visible width is taken back, while a text
// that was already too wide (set by the program) can still be shortened.
class WidthLimiter : public QValidator {
public:
    explicit WidthLimiter(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& input, int&) const override
    {
        const int frame = m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
        // QLineEdit keeps two pixels of its own on each side of the text.
        const int room = m_edit->width() - 2 * frame - 4;
        return m_edit->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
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

QFont DialogBuilder::dialogFont(const DialogFont& font)
{
    QFont result;
    switch (font.face) {
    case DialogFontFace::SansSerif:
        result = QFont(QStringLiteral("Sans Serif"));
        result.setStyleHint(QFont::SansSerif);
        break;
    case DialogFontFace::Serif:
        result = QFont(QStringLiteral("Serif"));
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
