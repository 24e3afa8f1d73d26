// SPDX-License-Identifier: MIT
// Format by extension; a temporary name beside the target and the renames that finish the file (std only).
#include "export/gistarget.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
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

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

long processId()
{
#if __has_include(<unistd.h>)
    return long(::getpid());
#else
    return 0;
#endif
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
    if (!m_committed && !m_temporaryStem.empty())
        removeTemporaries();
}

bool GisTarget::prepare(std::string& reason)
{
    std::error_code ec;
    if (m_target.empty()) {
        reason = "no file name given";
        return false;
    }
    fs::path target(m_target);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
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
        reason = "cannot create a file in its folder: the folder does not exist";
        return false;
    }
    m_target = target.string();
    m_folder = folder.string();
    m_extension = target.extension().string();
    m_targetStem = target.stem().string();

    // A stem no file of the folder starts with, so every file the driver makes is ours.
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_temporaryStem = "." + m_targetStem.substr(0, 64) + ".tmp-" + std::to_string(processId()) + "-"
            + std::to_string(stamp % 1000000007) + "-" + std::to_string(counter++);
        if (temporaryFiles().empty()) {
            m_temporary = (folder / (m_temporaryStem + m_extension)).string();
            return true;
        }
    }
    m_temporaryStem.clear();
    reason = "cannot create a temporary file in its folder";
    return false;
}

std::vector<std::string> GisTarget::temporaryFiles() const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == m_temporaryStem || startsWith(name, m_temporaryStem + "."))
            names.push_back(name);
    }
    return names;
}

void GisTarget::removeTemporaries() const
{
    std::error_code ec;
    for (const std::string& name : temporaryFiles())
        fs::remove(fs::path(m_folder) / name, ec);
}

bool GisTarget::commit(std::string& reason)
{
    std::error_code ec;
    const std::string mainName = m_temporaryStem + m_extension;
    std::vector<std::string> names = temporaryFiles();
    if (std::find(names.begin(), names.end(), mainName) == names.end()) {
        reason = "cannot write: the file was not created";
        return false;
    }
    const fs::path folder(m_folder);
    const fs::file_status existing = fs::status(m_target, ec);
    // Sidecars first, the main file last: a reader that finds the new main file finds its
    // sidecars with it.
    std::stable_partition(names.begin(), names.end(), [&](const std::string& name) { return name != mainName; });
    std::vector<std::string> written;
    for (const std::string& name : names) {
        const std::string suffix = name.substr(m_temporaryStem.size());
        written.push_back(suffix);
        const fs::path to = name == mainName ? fs::path(m_target) : folder / (m_targetStem + suffix);
        if (name == mainName && fs::exists(existing))
            fs::permissions(folder / name, existing.permissions(), ec);
        fs::rename(folder / name, to, ec);
        if (ec) {
            reason = "cannot replace the file: " + ec.message();
            return false;
        }
    }
    m_committed = true;
    for (const std::string& suffix : m_stale)
        if (std::find(written.begin(), written.end(), suffix) == written.end())
            fs::remove(folder / (m_targetStem + suffix), ec);
    return true;
}

}  // namespace sorvan
