#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Whether a value read from the game equals what a script waits for. Numbers match within a
// small tolerance (floats in the game are single precision, scripts write decimals), integers
// and floats compare by value, arrays and objects member by member, anything else exactly.
bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& wanted);

// A value as an error message shows it: compact JSON when it is short, else its beginning and
// what it is ("[[[[... (an array nested 100000 deep)"). Never walks a deep value recursively,
// so any value a script can write is safe to describe.
std::string JsonSummary(const nlohmann::json& value, size_t maxChars = 80);

}  // namespace platform
