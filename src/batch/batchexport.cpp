// SPDX-License-Identifier: MIT
// The map of the process-wide project as BMP or EMF files: drawn by the pictures module, loaded
// on first use, so a run that draws nothing never loads Qt or libUEMF.
#include "batch/batchexport.h"

#include "batch/moduleloader.h"
#include "batch/picturefunctions.h"

namespace sorvan::batch {

namespace {

const LoadedModule<PictureFunctions>& pictures()
{
    return loadedModule<PictureFunctions>(
        {kPictureModuleFile, kPictureFunctionsSymbol, "the pictures", "the pictures module"});
}

}  // namespace

bool writeMapBmp(const std::string& path, int width, int height, std::string& error)
{
    const PictureFunctions* functions = pictures().functions;
    if (!functions) {
        error = pictures().problem;
        return false;
    }
    return functions->writeMapBmp(path, width, height, projectData(), projectExtensions(), viewLayout(), error);
}

bool writeMapEmf(const std::string& path, int width, int height, std::string& error)
{
    const PictureFunctions* functions = pictures().functions;
    if (!functions) {
        error = pictures().problem;
        return false;
    }
    return functions->writeMapEmf(path, width, height, projectData(), projectExtensions(), viewLayout(), error);
}

}  // namespace sorvan::batch
