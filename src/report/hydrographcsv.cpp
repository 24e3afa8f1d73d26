// SPDX-License-Identifier: MIT
// The hydrograph CSV: header cells with units, rows of times and drawdowns (std only).
#include "report/hydrographcsv.h"

#include "core/csvcell.h"
#include "core/numbertext.h"
#include "core/savefile.h"
#include "model/units.h"

#include <cmath>

namespace sorvan {

std::string latin1ToUtf8(const std::string& text)
{
    std::string utf8;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += char(0xC0 | (byte >> 6));
            utf8 += char(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string hydrographCsvText(const ProjectData& units, const Hydrographs& h)
{
    const std::string length = lengthUnitSymbol(units);
    std::string text = csvCell(std::string("time [") + timeUnitSymbol(units) + "]");
    for (std::size_t c = 0; c < h.curveCount(); ++c) {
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
    for (float value : hydrographs.drawdown) {
        if (!std::isfinite(value)) {
            reason = "the hydrographs hold values that are not finite numbers; check the aquifer parameters";
            return false;
        }
    }
    return saveFileAtomically(path, hydrographCsvText(units, hydrographs), reason);
}

}  // namespace sorvan
