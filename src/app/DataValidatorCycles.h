#pragma once
#include <string>
#include <vector>

#include "platform/data/DataError.h"

namespace fortfire {

// Templates and data assets name one another (a child instance, a pool's template, a unit kind's
// template, a level list); a file that reaches itself that way would be built inside itself for
// ever. Finds each such loop once and reports it at the reference that closes it.
// `files` are the JSON files of the data as paths without extension ("levels/Level01").
std::vector<platform::DataError> FindReferenceCycles(const std::string& assetsDir, const std::vector<std::string>& files);

}  // namespace fortfire
