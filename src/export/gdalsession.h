// SPDX-License-Identifier: MIT
// GDAL made ready once per process, and its error messages caught instead of printed (std + GDAL).
#ifndef SORVAN_EXPORT_GDALSESSION_H
#define SORVAN_EXPORT_GDALSESSION_H

#include <string>

namespace sorvan {

// Registers GDAL's drivers the first time it is called, and leaves PROJ only the folder of
// its own database to search, without network access; safe from any thread.
void ensureGdalDrivers();

// While alive, GDAL's errors on this thread are collected here rather than written to
// standard error, so the program speaks in its own one line and can quote GDAL's reason.
class GdalErrorTrap {
public:
    GdalErrorTrap();
    ~GdalErrorTrap();
    GdalErrorTrap(const GdalErrorTrap&) = delete;
    GdalErrorTrap& operator=(const GdalErrorTrap&) = delete;

    // True once GDAL has reported a failure (warnings do not count).
    bool failed() const { return m_failed; }
    // GDAL's first failure message, or fallback when it gave none.
    std::string reason(const std::string& fallback) const;

    void record(bool failure, const char* message);

private:
    bool m_failed = false;
    std::string m_message;
};

}  // namespace sorvan

#endif
