// SPDX-License-Identifier: MIT
// Format by extension; GDAL writing in memory and the atomic saves that finish the file (std + GDAL's file layer).
#include "export/gistarget.h"

#include "core/savefile.h"

#include <cpl_conv.h>
#include <cpl_string.h>
#include <cpl_vsi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace sorvan {

namespace fs = std::filesystem;

namespace {

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

long processId()
{
#if __has_include(<unistd.h>)
    return long(::getpid());
#else
    return 0;
#endif
}

// The file a chain of symbolic links names, followed by hand so that a dangling link gives
// the file it would name (sidecars belong beside that file); false on a loop.
bool followLinks(fs::path& path)
{
    constexpr int kMaxLinks = 40;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec)))
            return true;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec)
            return true;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return false;
}

bool mayReplace(const fs::path& file, std::string& reason)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec)))
        return true;
    if (::access(file.c_str(), W_OK) != 0) {
        reason = "is not writable";
        return false;
    }
    return true;
}

}  // namespace

bool vectorFormatFor(const std::string& path, bool csvAllowed, VectorFormat& format, std::string& reason)
{
    const std::string extension = lowerCase(fs::path(path).extension().string());
    if (extension.empty() || extension == ".gpkg")
        format = VectorFormat::GeoPackage;
    else if (extension == ".geojson" || extension == ".json")
        format = VectorFormat::GeoJson;
    else if (extension == ".shp")
        format = VectorFormat::Shapefile;
    else if (extension == ".dxf")
        format = VectorFormat::Dxf;
    else if (extension == ".csv" && csvAllowed)
        format = VectorFormat::Csv;
    else {
        reason = "unknown file type " + fs::path(path).extension().string() + " (use .gpkg, .geojson, .shp, .dxf"
            + (csvAllowed ? std::string(" or .csv)") : std::string(")"));
        return false;
    }
    return true;
}

const char* gdalDriverName(VectorFormat format)
{
    switch (format) {
    case VectorFormat::GeoJson: return "GeoJSON";
    case VectorFormat::Shapefile: return "ESRI Shapefile";
    case VectorFormat::Dxf: return "DXF";
    case VectorFormat::Csv: return "CSV";
    case VectorFormat::GeoPackage: break;
    }
    return "GPKG";
}

GisTarget::GisTarget(const std::string& target, std::vector<std::string> staleSidecars)
    : m_target(target), m_stale(std::move(staleSidecars))
{
}

GisTarget::~GisTarget()
{
    if (!m_memoryFolder.empty())
        VSIRmdirRecursive(m_memoryFolder.c_str());
}

bool GisTarget::prepare(std::string& reason)
{
    std::error_code ec;
    if (m_target.empty()) {
        reason = "no file name given";
        return false;
    }
    fs::path target(m_target);
    if (!followLinks(target)) {
        reason = std::strerror(ELOOP);
        return false;
    }
    if (fs::is_directory(fs::status(target, ec))) {
        reason = "is a folder";
        return false;
    }
    if (target.filename().empty()) {
        reason = "no file name given";
        return false;
    }
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    if (!fs::is_directory(fs::status(folder, ec))) {
        reason = kMissingFolderReason;
        return false;
    }
    m_target = target.string();
    m_folder = folder.string();
    m_extension = target.extension().string();
    m_targetStem = target.stem().string();

    // GDAL writes into a folder of its in-memory file system, under the target's own name
    // (drivers look at the extension, shapefile readers name the layer after the stem).
    // Nothing reaches the disk before commit(), whose saves cannot leave a partial file or
    // a temporary behind, even when the process is killed.
    static std::atomic<unsigned> counter{0};
    m_memoryFolder = "/vsimem/sorvan-gis-" + std::to_string(processId()) + "-" + std::to_string(counter++);
    if (VSIMkdir(m_memoryFolder.c_str(), 0700) != 0) {
        m_memoryFolder.clear();
        reason = "cannot create a temporary file";
        return false;
    }
    m_temporary = m_memoryFolder + "/" + m_targetStem + m_extension;
    return true;
}

std::vector<std::string> GisTarget::temporaryFiles() const
{
    std::vector<std::string> names;
    char** list = VSIReadDir(m_memoryFolder.c_str());
    for (int i = 0; list && list[i]; ++i)
        if (std::strcmp(list[i], ".") != 0 && std::strcmp(list[i], "..") != 0)
            names.emplace_back(list[i]);
    CSLDestroy(list);
    return names;
}

bool GisTarget::commit(std::string& reason)
{
    const std::string mainName = m_targetStem + m_extension;
    std::vector<std::string> names = m_memoryFolder.empty() ? std::vector<std::string>{} : temporaryFiles();
    if (std::find(names.begin(), names.end(), mainName) == names.end()) {
        reason = "cannot write: the file was not created";
        return false;
    }
    const fs::path folder(m_folder);
    // Sidecars first, the main file last: a reader that finds the new main file finds its
    // sidecars with it. Every target is checked before the first is written, so that a
    // refusal leaves the old set whole.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& name) { return name != mainName; });
    for (const std::string& name : names)
        if (!mayReplace(name == mainName ? fs::path(m_target) : folder / name, reason))
            return false;
    std::vector<std::string> written;
    for (const std::string& name : names) {
        const std::string suffix = name.substr(m_targetStem.size());
        written.push_back(suffix);
        vsi_l_offset length = 0;
        const std::string memoryFile = m_memoryFolder + "/" + name;
        const GByte* bytes = VSIGetMemFileBuffer(memoryFile.c_str(), &length, FALSE);
        if (!bytes && length != 0) {
            reason = "cannot write: the file was not created";
            return false;
        }
        const std::string_view contents(reinterpret_cast<const char*>(bytes), std::size_t(length));
        const fs::path to = name == mainName ? fs::path(m_target) : folder / name;
        if (!saveFileAtomically(to.string(), contents, reason))
            return false;
    }
    std::error_code ec;
    for (const std::string& suffix : m_stale)
        if (std::find(written.begin(), written.end(), suffix) == written.end())
            fs::remove(folder / (m_targetStem + suffix), ec);
    return true;
}

}  // namespace sorvan
