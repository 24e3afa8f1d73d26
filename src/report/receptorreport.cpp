// SPDX-License-Identifier: MIT
// The receptor wells' table and the checks' list of the report (std only).
#include "report/receptorreport.h"

#include "core/numbertext.h"
#include "model/receptors.h"
#include "report/reportfield.h"

namespace sorvan {

std::string receptorReportSection(const ProjectData& data, const ProjectExtensions& extensions)
{
    if (extensions.receptors.empty())
        return {};
    std::string text = formatText("Receptor wells: at risk from %.1f %% of the available drawdown\n\n",
        100 * double(extensions.receptors.riskFraction));
    text += formatText("   %-20s%12s%12s%16s  %s\n\n", "Name", "Drawdown", "Available", "% of available", "Status");
    for (const ReceptorResult& r : receptorResults(data, extensions)) {
        text += formatText("   %-20s", r.name.c_str());
        text += r.predicted ? separatedField("%12.3f", double(*r.predicted)) : formatText("%12s", "-");
        text += separatedField("%12.3f", double(r.availableDrawdown));
        text += r.percentOfAvailable ? separatedField("%16.1f", *r.percentOfAvailable) : formatText("%16s", "-");
        text += std::string("  ") + (r.status ? receptorStatusName(*r.status) : "-") + "\n";
    }
    return text + "\n";
}

std::string checksReportSection(const std::vector<CheckFinding>& findings)
{
    std::string text = formatText("Checks: %d\n\n", int(findings.size()));
    for (const CheckFinding& finding : findings)
        text += "   " + finding.code + ": " + finding.text + "\n";
    if (!findings.empty())
        text += "\n";
    return text;
}

}  // namespace sorvan
