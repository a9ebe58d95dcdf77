#include "platform/data/JsonText.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"

namespace platform {

using Json = nlohmann::json;

namespace {

constexpr size_t MAX_MESSAGE_PATH = 160;
constexpr size_t MAX_MESSAGE_VALUE = 60;

// Finds the first place where the text nests deeper than the limit, as a JSON pointer, before
// the parser builds anything. Brackets inside strings do not count. Text that is not JSON at
// all passes through here and fails in the parser with its own message.
std::optional<std::string> FindTooDeepNesting(const std::string& text) {
  struct Frame {
    bool array = false;
    size_t index = 0;
    std::string key;
  };
  std::vector<Frame> frames;
  std::string lastString;
  bool inString = false, escaped = false;
  std::string current;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
        current += c;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        lastString = std::move(current);
        current.clear();
      } else if (current.size() < 64) {
        current += c;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case ':':
        if (!frames.empty() && !frames.back().array) frames.back().key = lastString;
        break;
      case ',':
        if (!frames.empty() && frames.back().array) ++frames.back().index;
        break;
      case '{':
      case '[':
        if (static_cast<int>(frames.size()) >= MAX_JSON_NESTING) {
          std::string path;
          for (const Frame& f : frames) {
            path += "/" + (f.array ? std::to_string(f.index) : f.key);
            if (path.size() > MAX_MESSAGE_PATH) {
              path += "/…";
              break;
            }
          }
          return path;
        }
        frames.push_back(Frame{c == '[', 0, {}});
        break;
      case '}':
      case ']':
        if (!frames.empty()) frames.pop_back();
        break;
      default: break;
    }
  }
  return std::nullopt;
}

// Writes at most `budget` characters of `j`; every call spends at least one, so the recursion
// is no deeper than the budget whatever the value's own depth.
void DumpClipped(const Json& j, std::string& out, size_t limit) {
  if (out.size() >= limit) return;
  if (j.is_array() || j.is_object()) {
    const bool array = j.is_array();
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (out.size() >= limit) return;
      if (!first) out += ", ";
      first = false;
      if (!array) out += Json(it.key()).dump() + ": ";
      DumpClipped(*it, out, limit);
    }
    out += array ? ']' : '}';
    return;
  }
  out += j.dump();
}

}  // namespace

Json ParseJson(const std::string& text, const std::string& file) {
  if (auto where = FindTooDeepNesting(text))
    throw DataError(file, *where, "nests deeper than " + std::to_string(MAX_JSON_NESTING) + " levels");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw DataError(file, "", std::string("not valid JSON: ") + e.what());
  } catch (const Json::exception& e) {
    // A number beyond a double's range (1e400) is reported as out_of_range, not parse_error.
    throw DataError(file, "", std::string("not valid JSON: ") + e.what());
  }
}

Json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file.string(), "", "cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(file.string(), "", "cannot be read");
  return ParseJson(text.str(), file.string());
}

std::string DescribeJsonType(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    default: return "something else";
  }
}

std::string DescribeJsonValue(const Json& j) {
  std::string dump;
  DumpClipped(j, dump, MAX_MESSAGE_VALUE);
  const bool clipped = dump.size() >= MAX_MESSAGE_VALUE;
  if (clipped) dump = dump.substr(0, MAX_MESSAGE_VALUE) + "…";
  if (j.is_array() || j.is_object() || clipped) return DescribeJsonType(j) + " " + dump;
  return dump;
}

}  // namespace platform
