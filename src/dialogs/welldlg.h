// SPDX-License-Identifier: MIT
// The wells dialog: lists the wells and adds, deletes and edits them in the record at once.
#ifndef SORVAN_DIALOGS_WELLDLG_H
#define SORVAN_DIALOGS_WELLDLG_H

#include "dialogs/templatedialog.h"
#include "dialogs/welllistbox.h"

#include <functional>
#include <string>

namespace sorvan {

struct ProjectData;

// Run it with exec() and read data.dialogContinue: 1 after Continue, 0 after Cancel, Esc
// or the close box; Enter closes it and leaves dialogContinue as it was. Add, Delete and
// Edit change the record's wells immediately, so they stay whichever way it closes.
class CWellDlg : public CTemplateDialog {
    Q_OBJECT
public:
    enum Id { kList = 101, kAdd = 102, kDelete = 103, kEdit = 104, kCancel = 105, kContinue = 106 };

    explicit CWellDlg(ProjectData& data, QWidget* parent = nullptr);

    CWellListBox m_wellList;
    // Told after Delete moved the last well (moved) into the deleted well's slot (deleted),
    // so that what refers to wells by index can follow.
    std::function<void(int deleted, int moved)> wellDeleted;
    // Why the map could not be computed with the wells ("" when it could): the well
    // editor's OK and Continue say it at once and stay open.
    std::function<std::string(const ProjectData&)> wellsProblem;

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;

private:
    void OnAdd();
    void OnDelete();
    void OnEdit();
    void refillList();

    ProjectData& m_data;
};

}  // namespace sorvan

#endif
