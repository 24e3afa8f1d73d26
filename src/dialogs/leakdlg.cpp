// SPDX-License-Identifier: MIT
// The leaky-confined aquifer dialog: formats its four fields and reads them back leniently.
#include "dialogs/leakdlg.h"

#include "core/numbertext.h"
#include "model/projectdata.h"

namespace sorvan {
namespace {

struct Binding {
    int id;
    float ProjectData::*field;
    const char* format;
};

// In id order, the order Continue reads them.
constexpr Binding kFields[] = {
    {CLeakDlg::kTransmissivity, &ProjectData::transmissivity, "%10.2f"},
    {CLeakDlg::kStorativity, &ProjectData::storativity, "%10.6f"},
    {CLeakDlg::kAquitardThickness, &ProjectData::aquitardThickness, "%10.6f"},
    {CLeakDlg::kAquitardK, &ProjectData::aquitardK, "%10.6f"},
};

}  // namespace

CLeakDlg::CLeakDlg(ProjectData& data, QWidget* parent) : CTemplateDialog(leakDlgTemplate(), parent), m_data(data)
{
}

void CLeakDlg::OnInitDialog()
{
    for (const Binding& b : kFields)
        setFieldText(b.id, formatText(b.format, double(m_data.*b.field)));
}

void CLeakDlg::OnCommand(int id)
{
    if (id == kContinue) {
        m_data.dialogContinue = 1;
        for (const Binding& b : kFields)
            readLenientFloat(fieldText(b.id), m_data.*b.field);
        endOk();
    } else if (id == kCancel) {
        OnCancel();
    }
}

void CLeakDlg::OnCancel()
{
    m_data.dialogContinue = 0;
    endCancel();
}

}  // namespace sorvan
