// SPDX-License-Identifier: MIT
// Builds the map options dialog with Qt layouts in the program's dialog font.
#include "dialogs/mapoptionsdlg.h"

#include "dialogs/dialogbuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorvan {

namespace {

// In the order of the list.
constexpr MapLevels kLevelChoices[] = {MapLevels::even, MapLevels::nice, MapLevels::niceLog};

}  // namespace

// Delegates to the other constructor, so both forms build the same controls, the Base map button
// included. Here editBaseMap() works with a default BaseMapPlace.
CMapOptionsDlg::CMapOptionsDlg(MapOptions& options, QWidget* parent) : CMapOptionsDlg(options, BaseMapPlace{}, parent)
{
}

// Keeps a reference to options, which must therefore outlive the dialog, and reads the starting
// state of every control from it. The base map is held as a separate working copy, because it can
// be edited several times before OK or Cancel decides whether the edits count.
CMapOptionsDlg::CMapOptionsDlg(MapOptions& options, BaseMapPlace place, QWidget* parent)
    : QDialog(parent), m_options(options), m_baseMap(options.baseMap), m_place(std::move(place))
{
    setWindowTitle(QStringLiteral("Map options"));
    setFont(DialogBuilder::dialogFont(DialogFont{}));

    m_levels = new QComboBox(this);
    m_levels->setObjectName(QStringLiteral("levels"));
    m_levels->addItem(QStringLiteral("Even: the contour values"));
    m_levels->addItem(QStringLiteral("Nice: 1, 2, 5 in each decade"));
    m_levels->addItem(QStringLiteral("Nice, logarithmic: 1 in each decade"));
    // The items above must stand in the order of kLevelChoices, since the list index is the only
    // link between the two, here and again in accept(). A level that is not in the array leaves
    // the combo box on its first item.
    for (int i = 0; i < int(std::size(kLevelChoices)); ++i)
        if (kLevelChoices[i] == options.levels)
            m_levels->setCurrentIndex(i);

    const auto check = [this](const char* name, const QString& text, bool on) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(on);
        return box;
    };
    m_lineLabels = check("lineLabels", QStringLiteral("&Write the contour values on the lines"), options.lineLabels);
    m_legend = check("legend", QStringLiteral("Show a le&gend beside the map"), options.legend);
    m_axisTitles = check("axisTitles", QStringLiteral("&Axis titles with the length unit"), options.axisTitles);
    m_maximise = check("maximise", QStringLiteral("&Maximise the map window on opening a project"), options.maximise);
    m_titleBlock = check("titleBlock", QStringLiteral("&Title block: project, aquifer, time and unit"), options.titleBlock);
    m_wellNames = check("wellNames", QStringLiteral("Well &names beside the wells"), options.wellNames);
    m_scaleBar = check("scaleBar", QStringLiteral("&Scale bar"), options.scaleBar);
    m_northArrow = check("northArrow", QStringLiteral("N&orth arrow"), options.northArrow);

    auto* form = new QFormLayout;
    auto* levelsLabel = new QLabel(QStringLiteral("Contour &levels:"), this);
    // A label takes no focus itself; the buddy makes its Alt+L shortcut go to the combo box.
    levelsLabel->setBuddy(m_levels);
    form->addRow(levelsLabel, m_levels);
    auto* note = new QLabel(QStringLiteral("Nice levels replace the contour values on the map;\n"
                                           "the drawdown unit is the length unit."),
                            this);
    form->addRow(QString(), note);
    form->addRow(QString(), m_lineLabels);
    form->addRow(QString(), m_legend);
    form->addRow(QString(), m_axisTitles);
    form->addRow(QString(), m_maximise);
    form->addRow(QString(), m_titleBlock);
    form->addRow(QString(), m_wellNames);
    form->addRow(QString(), m_scaleBar);
    form->addRow(QString(), m_northArrow);
    auto* baseMapButton = new QPushButton(QStringLiteral("&Base map..."), this);
    baseMapButton->setObjectName(QStringLiteral("baseMap"));
    m_baseMapText = new QLabel(this);
    m_baseMapText->setObjectName(QStringLiteral("baseMapText"));
    auto* baseMapRow = new QHBoxLayout;
    baseMapRow->addWidget(baseMapButton);
    baseMapRow->addWidget(m_baseMapText, 1);
    form->addRow(QString(), baseMapRow);
    connect(baseMapButton, &QPushButton::clicked, this, &CMapOptionsDlg::editBaseMap);
    // The same text is set again in editBaseMap() after each accepted edit, so the two expressions
    // must stay alike.
    m_baseMapText->setText(m_baseMap.used() ? QString::fromStdString(m_baseMap.file) : QStringLiteral("none"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // QDialog::accept is virtual, so OK arrives in the accept() below, which stores the choices.
    // Cancel goes straight to reject() and leaves m_options untouched.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Only the working copy and its label are concerned here. The caller's options get the base map in
// accept(), so cancelling this dialog also drops base map edits that were accepted in the inner
// one.
void CMapOptionsDlg::editBaseMap()
{
    CBaseMapDlg dialog(m_baseMap, m_place, this);
    if (dialog.exec() == QDialog::Accepted)
        m_baseMapText->setText(m_baseMap.used() ? QString::fromStdString(m_baseMap.file) : QStringLiteral("none"));
}

void CMapOptionsDlg::accept()
{
    const int choice = m_levels->currentIndex();
    // Options this dialog does not show are kept.
    MapOptions chosen = m_options;
    // For a base map that compares equal to the stored one, picture is taken from m_options as it
    // stands now rather than from the copy made in the constructor.
    const bool sameBaseMap = m_baseMap == m_options.baseMap;
    chosen.baseMap = m_baseMap;
    if (sameBaseMap)
        chosen.baseMap.picture = m_options.baseMap.picture;
    // currentIndex() is -1 when nothing is selected, so the index is checked before it is used: 2
    // gives niceLog, -1 gives even.
    chosen.levels = choice >= 0 && choice < int(std::size(kLevelChoices)) ? kLevelChoices[choice] : MapLevels::even;
    chosen.lineLabels = m_lineLabels->isChecked();
    chosen.legend = m_legend->isChecked();
    chosen.axisTitles = m_axisTitles->isChecked();
    chosen.maximise = m_maximise->isChecked();
    chosen.titleBlock = m_titleBlock->isChecked();
    chosen.wellNames = m_wellNames->isChecked();
    chosen.scaleBar = m_scaleBar->isChecked();
    chosen.northArrow = m_northArrow->isChecked();
    // Written in one assignment before the base class ends exec(), so the caller finds the
    // complete set of choices as soon as exec() returns.
    m_options = chosen;
    QDialog::accept();
}

}  // namespace sorvan
