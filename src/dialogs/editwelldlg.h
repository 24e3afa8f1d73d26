// SPDX-License-Identifier: MIT
// The well editing dialog: name, coordinates and rate of one well slot.
#ifndef SORVAN_DIALOGS_EDITWELLDLG_H
#define SORVAN_DIALOGS_EDITWELLDLG_H

#include "dialogs/templatedialog.h"

#include <QString>

#include <functional>
#include <string>

namespace sorvan {

struct ProjectData;

// Shows slot data.selectedWell (empty fields when data.wellEditMode is 2). OK and Enter
// store the fields into that slot and set wellEditMode = 1; Cancel, Esc and the close box
// set it to 0. An empty field, or a name left as shown, keeps the slot's value; a typed
// name loses its surrounding blanks and keeps at most its first 6 characters. When
// wellsProblem is set and says the edited wells cannot be computed (a well beyond a
// boundary) where the wells as they were could, OK says why and stores nothing.
class CEditWellDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id { kName = 300, kX = 301, kY = 302, kRate = 303 };
    static constexpr int kFieldChars = 49;
    static constexpr std::size_t kNameChars = 6;

    explicit CEditWellDlg(ProjectData& data, QWidget* parent = nullptr);

    // The name a typed field text gives, or the current name when the text gives none.
    static std::string typedName(const std::string& text, const std::string& current);

    // Why the map could not be computed with these wells ("" when it could).
    std::function<std::string(const ProjectData&)> wellsProblem;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool slotIsValid() const;

    ProjectData& m_data;
    QString m_shownName;
};

}  // namespace sorvan

#endif
