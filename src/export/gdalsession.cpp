// SPDX-License-Identifier: MIT
// One driver registration per process; a per-thread error handler that keeps GDAL's messages (std + GDAL).
#include "export/gdalsession.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace sorvan {

namespace {

void CPL_STDCALL collectError(CPLErr level, CPLErrorNum, const char* message)
{
    if (auto* trap = static_cast<GdalErrorTrap*>(CPLGetErrorHandlerUserData()))
        trap->record(level == CE_Failure || level == CE_Fatal, message);
}

}  // namespace

void ensureGdalDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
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
