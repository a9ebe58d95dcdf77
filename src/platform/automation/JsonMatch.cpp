/*
 * Compares JSON values with some slack for numbers, and describes a value in a text of limited
 * length. JsonSummary first has Write produce the whole value within a character budget. When that
 * fails it trims the partial text and adds what Kind and Depth say about the value.
 */
#include "platform/automation/JsonMatch.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {

bool JsonMatches(const nlohmann::json& actual, const nlohmann::json& wanted) {
  if (actual.is_number() && wanted.is_number()) {
    const double a = actual.get<double>();
    const double w = wanted.get<double>();
    // The slack grows with the wanted value but never drops below 0.0001: 200 accepts about 199.98
    // to 200.02, while 0.5 accepts 0.4999 to 0.5001.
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
    // With equal sizes, finding each wanted key also proves that `actual` has no extra ones.
    for (auto& [key, value] : wanted.items()) {
      auto it = actual.find(key);
      if (it == actual.end() || !JsonMatches(*it, value)) return false;
    }
    return true;
  }
  return actual == wanted;
}

namespace {

using Json = nlohmann::json;

// The deepest nesting of arrays and objects, walked with a stack of our own.
size_t Depth(const Json& value) {
  size_t deepest = 0;
  // Each entry pairs a node with the number of containers around it. For [[1]] the outer array
  // gives 1, the inner one 2, and the number is skipped, so the result is 2; a bare number gives
  // 0.
  std::vector<std::pair<const Json*, size_t>> stack{{&value, 0}};
  while (!stack.empty()) {
    auto [node, depth] = stack.back();
    stack.pop_back();
    if (!node->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const Json& child : *node) stack.push_back({&child, depth + 1});
  }
  return deepest;
}

// Compact JSON, cut off once `out` holds more than `budget` characters; false when cut off.
bool Write(const Json& value, std::string& out, size_t budget, size_t depth) {
  if (out.size() > budget) return false;
  if (!value.is_structured()) {
    // A scalar is appended whole before its length is checked, so a long string can overshoot the
    // budget; JsonSummary cuts the excess. Invalid UTF-8 is replaced, since a strict dump would
    // throw.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return out.size() <= budget;
  }
  if (depth > budget) return false;  // the budget bounds the recursion as well
  const bool array = value.is_array();
  out += array ? '[' : '{';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ',';
    first = false;
    if (!array) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
    if (!Write(*it, out, budget, depth + 1)) return false;
  }
  out += array ? ']' : '}';
  return out.size() <= budget;
}

std::string Kind(const Json& value) {
  if (value.is_array())
    return "an array of " + std::to_string(value.size()) + " element" + (value.size() == 1 ? "" : "s");
  if (value.is_object())
    return "an object of " + std::to_string(value.size()) + " member" + (value.size() == 1 ? "" : "s");
  if (value.is_string()) return "a string of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
  return std::string("a ") + value.type_name();
}

}  // namespace

std::string JsonSummary(const Json& value, size_t maxChars) {
  std::string out;
  if (Write(value, out, maxChars, 0)) return out;
  if (out.size() > maxChars) out.resize(maxChars);
  // Cut at a character boundary of the UTF-8 text.
  while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
  // The loop above stops at a lead byte, which must go as well once its tail is gone. A cut right
  // after the two bytes of "é" (C3 A9) therefore drops both, although the character was complete.
  if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0) out.pop_back();
  const size_t depth = Depth(value);
  // Depth is mentioned only from two levels up: a flat array of 100 numbers ends in "... (an array
  // of 100 elements)".
  return out + "... (" + Kind(value) + (depth > 1 ? ", nested " + std::to_string(depth) + " deep" : "") + ")";
}

}  // namespace platform
