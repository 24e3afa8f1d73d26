// SPDX-License-Identifier: MIT
// The general input dialog: shows the project's values and stores what the user continues with.
#include "dialogs/flowdlg.h"

#include "core/numbertext.h"
#include "framework/dialogs.h"
#include "model/projectdata.h"

namespace sorvan {
namespace {

// Project values pass through this dialog in both directions by way of tables that pair a control
// id with a ProjectData member. OnInitDialog formats the members into the controls, and entries
// stay there until OnContinue, which checks the grid counts and resizes the result arrays before
// it stores the other values. A refusal returns with the dialog still open. The caller learns the
// outcome from dialogContinue, which OnContinue and OnCancel set just before closing.
struct RadioBinding {
    int id;
    int ProjectData::*field;
    int value;
};

// Units in the order Continue asks them.
constexpr RadioBinding kUnitRadios[] = {
    {CFlowDlg::kFeet, &ProjectData::lengthUnit, 1},
    {CFlowDlg::kMeters, &ProjectData::lengthUnit, 2},
    {CFlowDlg::kMinutes, &ProjectData::timeUnit, 1},
    {CFlowDlg::kDays, &ProjectData::timeUnit, 2},
    {CFlowDlg::kFt2PerDay, &ProjectData::transUnit, 1},
    {CFlowDlg::kM2PerDay, &ProjectData::transUnit, 2},
    {CFlowDlg::kGallonsPerMinute, &ProjectData::rateUnit, 1},
    {CFlowDlg::kFt3PerDay, &ProjectData::rateUnit, 2},
    {CFlowDlg::kM3PerDay, &ProjectData::rateUnit, 3},
};

// Each row is compared with its own member, so two members can share the table: aquiferType 1
// checks kTheisConfined but not kFtPerDay, though both rows hold 1.
constexpr RadioBinding kTypeRadios[] = {
    {CFlowDlg::kTheisConfined, &ProjectData::aquiferType, 1},
    {CFlowDlg::kUnconfined, &ProjectData::aquiferType, 2},
    {CFlowDlg::kLeakyConfined, &ProjectData::aquiferType, 3},
    {CFlowDlg::kFtPerDay, &ProjectData::condUnit, 1},
    {CFlowDlg::kMPerDay, &ProjectData::condUnit, 2},
};

struct RealBinding {
    int id;
    float ProjectData::*field;
};

constexpr RealBinding kRegionFields[] = {
    {CFlowDlg::kXMin, &ProjectData::xMin},
    {CFlowDlg::kXMax, &ProjectData::xMax},
    {CFlowDlg::kYMin, &ProjectData::yMin},
    {CFlowDlg::kYMax, &ProjectData::yMax},
};

}  // namespace

// Only a reference to data is kept, so data must outlive the dialog.
CFlowDlg::CFlowDlg(ProjectData& data, QWidget* parent)
    : CTemplateDialog(flowDlgTemplate(), parent), m_data(data)
{
}

void CFlowDlg::OnInitDialog()
{
    setFieldText(kJobTitle, m_data.jobTitle);
    // A stored value that matches no row leaves its group unchecked, and Continue then keeps that
    // value.
    for (const RadioBinding& r : kUnitRadios)
        if (m_data.*r.field == r.value)
            setChecked(r.id);
    for (const RealBinding& f : kRegionFields)
        setFieldText(f.id, formatText("%10.2f", double(m_data.*f.field)));
    setFieldText(kNx, formatText("%6d", m_data.nx));
    setFieldText(kNy, formatText("%6d", m_data.ny));
    for (const RadioBinding& r : kTypeRadios)
        if (m_data.*r.field == r.value)
            setChecked(r.id);
    setFieldText(kPumpingTime, formatText("%10.2f", double(m_data.pumpingTime)));
}

void CFlowDlg::OnCommand(int id)
{
    if (id == kContinue)
        OnContinue();
    else if (id == kCancel)
        OnCancel();
}

void CFlowDlg::OnCancel()
{
    m_data.dialogContinue = 0;
    endCancel();
}

void CFlowDlg::OnContinue()
{
    // Grid counts the result arrays cannot take are refused before anything is stored,
    // so the user corrects them with every other entry still in place.
    int nx = m_data.nx;
    int ny = m_data.ny;
    readLenientInt(fieldText(kNx), nx);
    readLenientInt(fieldText(kNy), ny);
    if (const std::string problem = gridCountProblem(nx, ny); !problem.empty()) {
        AfxMessageBox(this, QString::fromStdString(problem), QMessageBox::Warning);
        // With nx 0 the X field is selected, with nx 50 and ny 0 the Y field; when both are at
        // least 1 it is X.
        selectField(nx < 1 || ny >= 1 ? kNx : kNy);
        return;
    }
    const int oldNx = m_data.nx;
    const int oldNy = m_data.ny;
    // resizeResultArrays takes its counts from the project, so they go in first and are put back
    // if it fails.
    m_data.nx = nx;
    m_data.ny = ny;
    if (!resizeResultArrays(m_data)) {
        m_data.nx = oldNx;
        m_data.ny = oldNy;
        AfxMessageBox(this,
            QString::fromStdString(formatText("Not enough memory for a grid of %d x %d intervals.", nx, ny)),
            QMessageBox::Warning);
        selectField(kNx);
        return;
    }

    // Nothing below can refuse, so the flag is set only once both checks have passed.
    m_data.dialogContinue = 1;
    const std::string title = fieldText(kJobTitle);
    // An empty field keeps the old title, so a title cannot be cleared here.
    if (!title.empty())
        m_data.jobTitle = clipTitle(title.substr(0, std::size_t(kLenientFieldChars)));
    for (const RadioBinding& r : kUnitRadios)
        if (isChecked(r.id))
            m_data.*r.field = r.value;
    for (const RealBinding& f : kRegionFields)
        readLenientFloat(fieldText(f.id), m_data.*f.field);
    readLenientInt(fieldText(kNx), m_data.nx);
    readLenientInt(fieldText(kNy), m_data.ny);
    for (const RadioBinding& r : kTypeRadios)
        if (isChecked(r.id))
            m_data.*r.field = r.value;
    readLenientFloat(fieldText(kPumpingTime), m_data.pumpingTime);
    endOk();
}

}  // namespace sorvan
