// SPDX-License-Identifier: MIT
// Key "wellFunctions": whether the Theis and leaky functions are the documented approximations or exact (std only).
#ifndef SORVAN_MODEL_WELLFUNCTIONSKEY_H
#define SORVAN_MODEL_WELLFUNCTIONSKEY_H

#include "model/extensionkey.h"

namespace sorvan {

// Which well functions a computation uses: the documented approximations (the default,
// what stored projects and other programs expect) or the functions themselves. The
// unconfined solution is the same in both.
enum class WellFunctionSet { documented, exact };

// "exact" is written; "documented" is the default and not written (it is accepted when
// read). Any other value is refused.
extern const ExtensionKey kWellFunctionsKey;

// The key's text of a set, and the set of a text (false for neither word).
const char* wellFunctionSetName(WellFunctionSet set);
bool wellFunctionSetFromName(const std::string& name, WellFunctionSet& set);

} // namespace sorvan

#endif
