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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

namespace sorvan {
namespace {

// The room an edit of this size draws its text in: the style's contents rectangle inside
// its frame, less the two pixels QLineEdit keeps of its own on each side.
QSize editTextRoom(const QLineEdit& edit, const QSize& size)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(QPoint(), size);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return {contents.width() - 4, contents.height()};
}

int editTextRoom(const QLineEdit& edit) { return editTextRoom(edit, edit.size()).width(); }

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

// Whether a control's text shows whole in rect with this font: a label's wrapped lines,
// an edit's text inside its frame, or the single line a button or radio button has beside
// its decorations. Only the first `visibleWidth` pixels across are clear of a black frame
// drawn over it.
bool textFits(const QWidget& widget, ControlKind kind, const QFont& font, const QRect& rect, int visibleWidth)
{
    const QFontMetrics metrics(font);
    if (kind == ControlKind::Label) {
        const auto* label = static_cast<const QLabel*>(&widget);
        if (label->text().isEmpty())
            return true;
        const QRect room = QRect(QPoint(), rect.size()).marginsRemoved(label->contentsMargins());
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label->text());
        // The layout's lines are a fraction of a pixel taller than the glyphs; the last
        // line needs only the font's height.
        const int lines = std::max(1, needed.height() / metrics.lineSpacing());
        const int height = (lines - 1) * metrics.lineSpacing() + metrics.height();
        return needed.width() <= room.width() && room.left() + needed.width() <= visibleWidth &&
               height <= room.height();
    }
    if (kind == ControlKind::Edit) {
        const QSize room = editTextRoom(*static_cast<const QLineEdit*>(&widget), rect.size());
        return metrics.horizontalAdvance(static_cast<const QLineEdit&>(widget).text()) <= room.width() &&
               metrics.height() <= room.height();
    }
    if (kind != ControlKind::Radio && kind != ControlKind::PushButton && kind != ControlKind::DefaultPushButton)
        return true;
    const auto* button = static_cast<const QAbstractButton*>(&widget);
    if (button->text().isEmpty())
        return true;
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = QRect(QPoint(), rect.size());
    option.text = button->text();
    option.fontMetrics = metrics;
    const QStyle::SubElement contents =
        kind == ControlKind::Radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents;
    const QRect room = widget.style()->subElementRect(contents, &option, &widget);
    const int width = metrics.horizontalAdvance(button->text());
    return width <= room.width() && room.left() + width <= visibleWidth && metrics.height() <= rect.height();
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

// The widest text of this many letters or digits, so that a field of that width shows
// any text of its capacity.
int widestText(const QFontMetrics& metrics, int chars)
{
    int widest = 0;
    for (char c = '0'; c <= 'z'; ++c)
        if (std::isalnum(static_cast<unsigned char>(c)))
            widest = std::max(widest, metrics.horizontalAdvance(QString(chars, QLatin1Char(c))));
    return widest;
}

QRect controlRect(const DialogTemplate& t, const DialogControls::Entry& e, const QFont& font, const DialogUnits& units)
{
    const ControlTemplate& c = *e.control;
    QRect rect = units.toPixels(c.x, c.y, c.width, c.height);
    if (c.kind != ControlKind::Edit)
        return rect;
    for (const DialogTemplate::FieldCapacity& capacity : t.fieldCapacities) {
        if (capacity.id != c.id || c.id == kNoId)
            continue;
        const int margins = rect.width() - editTextRoom(*static_cast<const QLineEdit*>(e.widget), rect.size()).width();
        rect.setWidth(std::max(rect.width(), widestText(QFontMetrics(font), capacity.chars) + margins));
    }
    return rect;
}

bool everyTextFits(const DialogTemplate& t, const DialogControls& controls, const QFont& font, const DialogUnits& units)
{
    std::vector<QRect> frames;
    for (const DialogControls::Entry& e : controls.entries())
        if (e.control->kind == ControlKind::BlackFrame)
            frames.push_back(controlRect(t, e, font, units));
    for (const DialogControls::Entry& e : controls.entries()) {
        const QRect rect = controlRect(t, e, font, units);
        if (!textFits(*e.widget, e.control->kind, font, rect, visibleWidth(rect, frames)))
            return false;
    }
    return true;
}

Qt::FocusPolicy focusPolicy(const ControlTemplate& c)
{
    if (c.kind == ControlKind::Label || c.kind == ControlKind::BlackFrame || c.kind == ControlKind::Icon)
        return Qt::NoFocus;
    // A radio group's one Tab stop is decided by the group (RadioGroups).
    if (c.kind == ControlKind::Radio)
        return Qt::ClickFocus;
    return (c.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// The keyboard side of radio groups, as auto radio buttons behave in a dialog: the group
// is one Tab stop (its checked button, else its first), and the arrow keys move through
// the group in template order, wrapping, checking the button they reach.
class RadioGroups : public QObject {
public:
    RadioGroups(QDialog& dialog, std::vector<std::vector<QRadioButton*>> groups)
        : QObject(&dialog), m_dialog(dialog), m_groups(std::move(groups))
    {
        for (const auto& group : m_groups)
            for (QRadioButton* button : group) {
                button->installEventFilter(this);
                connect(button, &QAbstractButton::toggled, this, [this, &group] { updateTabStop(group); });
            }
        for (const auto& group : m_groups)
            updateTabStop(group);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        default: return false;
        }
        for (const auto& group : m_groups) {
            const auto at = std::find(group.begin(), group.end(), watched);
            if (at == group.end())
                continue;
            const int n = int(group.size());
            const int from = int(at - group.begin());
            for (int k = 1; k < n; ++k) {
                QRadioButton* next = group[std::size_t(((from + step * k) % n + n) % n)];
                if (!next->isEnabled() || !next->isVisibleTo(&m_dialog))
                    continue;
                // The focus moved by keyboard: the style shows its focus rectangle.
                m_dialog.setAttribute(Qt::WA_KeyboardFocusChange);
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                if (!next->isChecked())
                    next->click();
                break;
            }
            return true;
        }
        return false;
    }

private:
    static void updateTabStop(const std::vector<QRadioButton*>& group)
    {
        QRadioButton* stop = group.empty() ? nullptr : group.front();
        for (QRadioButton* button : group)
            if (button->isChecked())
                stop = button;
        for (QRadioButton* button : group)
            button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    QDialog& m_dialog;
    std::vector<std::vector<QRadioButton*>> m_groups;
};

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
    dialog.setFont(dialogFont(t.font));
    dialog.setWindowTitle(QString::fromLatin1(t.title.c_str()));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);

    DialogControls built;
    std::vector<std::vector<QRadioButton*>> radioGroups;
    QButtonGroup* group = nullptr;
    QWidget* previousInChain = nullptr;
    for (std::size_t index = 0; index < t.controls.size(); ++index) {
        const ControlTemplate& c = t.controls[index];
        if (c.style & kGroup)
            group = nullptr;
        QWidget* widget = createControl(dialog, c);
        widget->setObjectName(widgetName(c, index));
        widget->setFocusPolicy(focusPolicy(c));
        if (c.kind == ControlKind::Radio) {
            if (!group) {
                group = new QButtonGroup(&dialog);
                group->setExclusive(true);
                built.m_radioGroups.push_back(group);
                radioGroups.emplace_back();
            }
            group->addButton(static_cast<QRadioButton*>(widget), c.id);
            radioGroups.back().push_back(static_cast<QRadioButton*>(widget));
        }
        // Every control that can take the focus is chained in template order; Tab
        // passes over those that are no Tab stop at the moment.
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previousInChain)
                QWidget::setTabOrder(previousInChain, widget);
            previousInChain = widget;
        }
        built.m_entries.push_back({&c, widget});
    }
    new RadioGroups(dialog, std::move(radioGroups));
    fit(dialog, t, built);
    return built;
}

void DialogBuilder::fit(QDialog& dialog, const DialogTemplate& t, const DialogControls& controls)
{
    const QFont own = dialogFont(t.font);
    const int ownPixels = QFontInfo(own).pixelSize();
    // Below four fifths of its size text is no longer comfortably readable.
    const int smallestPixels = std::max(1, (ownPixels * 4 + 4) / 5);
    constexpr int kWidestPercent = 150;
    constexpr int kPercentStep = 5;

    QFont chosen = own;
    DialogUnits units = DialogUnits::ofFont(own);
    units.horizontal *= kWidestPercent / 100.0;
    bool found = false;
    for (int pixels = ownPixels; pixels >= smallestPixels && !found; --pixels) {
        QFont font = own;
        if (pixels != ownPixels)
            font.setPixelSize(pixels);
        const DialogUnits base = DialogUnits::ofFont(font);
        for (int percent = 100; percent <= kWidestPercent; percent += kPercentStep) {
            DialogUnits candidate = base;
            candidate.horizontal *= percent / 100.0;
            if (everyTextFits(t, controls, font, candidate)) {
                chosen = font;
                units = candidate;
                found = true;
                break;
            }
        }
    }
    // Where nothing fits, the dialog's own font at the widest shows the most.
    dialog.setFont(chosen);
    placeDialog(dialog, t, units);
    for (const DialogControls::Entry& e : controls.entries())
        e.widget->setGeometry(controlRect(t, e, chosen, units));
}

}  // namespace sorvan
