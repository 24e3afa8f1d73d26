// SPDX-License-Identifier: MIT
// Turns a dialog template into Qt widgets on a dialog; the only code that creates dialog controls.
#ifndef SORVAN_DIALOGS_DIALOGBUILDER_H
#define SORVAN_DIALOGS_DIALOGBUILDER_H

#include "dialogs/dialogtemplate.h"

#include <QFont>
#include <QRect>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QDialog;
class QWidget;

namespace sorvan {

// Pixels per dialog unit for a font: a quarter of its average character width across
// (that of the Latin letters), an eighth of its character height down.
struct DialogUnits {
    double horizontal = 1;
    double vertical = 1;

    static DialogUnits ofFont(const QFont& font);
    QRect toPixels(int x, int y, int width, int height) const;
};

// The widgets made from one template, in template order.
class DialogControls {
public:
    struct Entry {
        const ControlTemplate* control;
        QWidget* widget;
    };

    // The widget of the control with this id, or nullptr.
    QWidget* control(int id) const;
    const std::vector<Entry>& entries() const { return m_entries; }
    // One exclusive group per run of radio buttons between group starts.
    const std::vector<QButtonGroup*>& radioGroups() const { return m_radioGroups; }

private:
    friend class DialogBuilder;
    std::vector<Entry> m_entries;
    std::vector<QButtonGroup*> m_radioGroups;
};

class DialogBuilder {
public:
    // The template's font on this platform: "MS Sans Serif" becomes Liberation Sans (or
    // Arial), "Times New Roman" Liberation Serif (or itself), falling back to the generic
    // sans-serif and serif faces; the system font is the application's general font.
    static QFont dialogFont(const DialogFont& font);

    // The templates were laid out for a narrower face than most platforms have: a text
    // that would be clipped is drawn a pixel or two smaller instead, down to four fifths
    // of the font's size (smaller text is no longer comfortably readable). The largest
    // smaller font with which the text fits, or nothing when even the smallest is too large.
    static std::optional<QFont> smallerFontThatFits(QFont font, const std::function<bool(const QFont&)>& fits);
    // The smallest font that rule allows.
    static QFont smallestFont(QFont font);

    // Gives dialog its title, font, frame, size and place, and creates every control of
    // the template as its child. A control whose text would be clipped is given a slightly
    // smaller font instead. Each widget is named "id<number>" (controls without an
    // id "control<index>"), and Tab follows the template order of the tab stops. The
    // template must outlive the dialog.
    static DialogControls build(QDialog& dialog, const DialogTemplate& dialogTemplate);
};

}  // namespace sorvan

#endif
