// SPDX-License-Identifier: MIT
// Turns a dialog template into Qt widgets on a dialog; the only code that creates dialog controls.
#ifndef SORVAN_DIALOGS_DIALOGBUILDER_H
#define SORVAN_DIALOGS_DIALOGBUILDER_H

#include "dialogs/dialogtemplate.h"

#include <QFont>
#include <QRect>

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

    // Gives dialog its title, font, frame, size and place, and creates every control of
    // the template as its child, laid out by fit(). Each widget is named "id<number>"
    // (controls without an id "control<index>"), and Tab follows the template order of
    // the tab stops. A group of radio buttons is one Tab stop, its checked button (the
    // first when none is), and the arrow keys move to and check the next or previous
    // button of the group. The template must outlive the dialog.
    static DialogControls build(QDialog& dialog, const DialogTemplate& dialogTemplate);

    // Lays the dialog out again for the texts its controls hold now. The templates were
    // drawn for a narrower face than most platforms have: when a text would be clipped,
    // the whole dialog is widened in proportion (up to half as wide again), and only if
    // that is not enough is the whole dialog given a slightly smaller font. Every control
    // shares the dialog's one font.
    static void fit(QDialog& dialog, const DialogTemplate& dialogTemplate, const DialogControls& controls);
};

}  // namespace sorvan

#endif
