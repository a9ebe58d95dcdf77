#pragma once
#include <nlohmann/json.hpp>

namespace platform {

// Whether a value read from the game equals what a script waits for. Numbers match within a
// small tolerance (floats in the game are single precision, scripts write decimals), integers
// and floats compare by value, arrays and objects member by member, anything else exactly.
bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& wanted);

}  // namespace platform
