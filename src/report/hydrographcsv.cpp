// SPDX-License-Identifier: MIT
// The hydrograph CSV: header cells with units, rows of times and drawdowns (std only).
#include "report/hydrographcsv.h"

#include "core/csvcell.h"
#include "core/numbertext.h"
#include "core/plaintext.h"
#include "core/savefile.h"
#include "model/units.h"

#include <cmath>

namespace sorvan {

// Builds the whole CSV in memory and hands it to an atomic save once the drawdowns have been
// checked. The header and every row run through the curves in the same order, which keeps each
// column under its name. Numbers carry six significant digits, so 12.345678 is written as 12.3457.
std::string hydrographCsvText(const ProjectData& units, const Hydrographs& h)
{
    const std::string length = lengthUnitSymbol(units);
    std::string text = csvCell(std::string("time [") + timeUnitSymbol(units) + "]");
    for (std::size_t c = 0; c < h.curveCount(); ++c) {
        // Point names go in unchanged, while the other curves' names are converted from Latin-1,
        // so the two kinds must not be swapped.
        const std::string name = h.isPoint[c] ? h.names[c] : latin1ToUtf8(h.names[c]);
        text += "," + csvCell(name + " [" + length + "]");
    }
    text += "\n";
    for (std::size_t n = 0; n < h.times.size(); ++n) {
        text += formatText("%.6g", double(h.userTimes[n]));
        for (std::size_t c = 0; c < h.curveCount(); ++c)
            text += "," + formatText("%.6g", double(h.value(c, n)));
        text += "\n";
    }
    return text;
}

bool writeHydrographCsvFile(const std::string& path, const ProjectData& units, const Hydrographs& hydrographs,
                            std::string& reason)
{
    // Checked before anything is saved: one infinite or NaN drawdown sets reason and returns false
    // with the file at path untouched.
    for (float value : hydrographs.drawdown) {
        if (!std::isfinite(value)) {
            reason = "the hydrographs hold values that are not finite numbers; check the aquifer parameters";
            return false;
        }
    }
    return saveFileAtomically(path, hydrographCsvText(units, hydrographs), reason);
}

}  // namespace sorvan
