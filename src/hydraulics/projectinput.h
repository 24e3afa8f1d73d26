// SPDX-License-Identifier: MIT
// The check that says why a project cannot be computed, before any computation starts (std only).
#ifndef SORVAN_HYDRAULICS_PROJECTINPUT_H
#define SORVAN_HYDRAULICS_PROJECTINPUT_H

#include "model/projectdata.h"
#include "model/projectextensions.h"

#include <string>

namespace sorvan {

// Why the project cannot be computed, in the user's terms ("Transmissivity must be greater
// than 0."), or empty when it can. Callers refuse to compute while it is not empty.
std::string projectInputProblem(const ProjectData& data);
// The same, then the extensions: boundaries that form no arrangement, or wells on the
// wrong side of one.
std::string projectInputProblem(const ProjectData& data, const ProjectExtensions& extensions);

}  // namespace sorvan

#endif
