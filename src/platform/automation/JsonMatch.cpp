#include "platform/automation/JsonMatch.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& wanted) {
  if (actual.is_number() && wanted.is_number()) {
    const double a = actual.get<double>();
    const double w = wanted.get<double>();
    return std::abs(a - w) <= 1e-4 * std::max(1.0, std::abs(w));
  }
  if (actual.is_array() && wanted.is_array()) {
    if (actual.size() != wanted.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i)
      if (!JsonMatches(actual[i], wanted[i])) return false;
    return true;
  }
  if (actual.is_object() && wanted.is_object()) {
    if (actual.size() != wanted.size()) return false;
    for (auto& [key, value] : wanted.items()) {
      auto it = actual.find(key);
      if (it == actual.end() || !JsonMatches(*it, value)) return false;
    }
    return true;
  }
  return actual == wanted;
}

}  // namespace platform
