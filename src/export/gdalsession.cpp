// SPDX-License-Identifier: MIT
// One driver registration per process; a per-thread error handler that keeps GDAL's messages (std + GDAL).
#include "export/gdalsession.h"

#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <filesystem>

#include <mutex>

namespace sorvan {

namespace {

void CPL_STDCALL collectError(CPLErr level, CPLErrorNum, const char* message)
{
    if (auto* trap = static_cast<GdalErrorTrap*>(CPLGetErrorHandlerUserData()))
        trap->record(level == CE_Failure || level == CE_Fatal, message);
}

// PROJ finds init files and grids named by a relative name on its search paths, the user's
// own folders among them; only the folder of its database is left, and the network stays
// off, so that a coordinate system can reach nothing else.
void restrictProjSearchPaths()
{
    char** paths = OSRGetPROJSearchPaths();
    std::string own;
    std::error_code ec;
    for (int i = 0; paths && paths[i] && own.empty(); ++i)
        if (std::filesystem::is_regular_file(std::filesystem::path(paths[i]) / "proj.db", ec))
            own = paths[i];
    CSLDestroy(paths);
    if (!own.empty()) {
        const char* const only[] = {own.c_str(), nullptr};
        OSRSetPROJSearchPaths(only);
    }
    OSRSetPROJEnableNetwork(FALSE);
}

}  // namespace

void ensureGdalDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        restrictProjSearchPaths();
    });
}

GdalErrorTrap::GdalErrorTrap()
{
    CPLPushErrorHandlerEx(collectError, this);
}

GdalErrorTrap::~GdalErrorTrap()
{
    CPLPopErrorHandler();
}

void GdalErrorTrap::record(bool failure, const char* message)
{
    if (!failure)
        return;
    if (!m_failed && message)
        m_message = message;
    m_failed = true;
}

std::string GdalErrorTrap::reason(const std::string& fallback) const
{
    // One line: GDAL's messages sometimes carry a line feed of their own.
    std::string text = m_message.empty() ? fallback : m_message;
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

}  // namespace sorvan
