#pragma once
// Reading JSON text from designer files, configurations and save records, with the engine's
// limits: every failure is a DataError that names the file.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Deeper nesting than any of our files needs; it keeps every recursive walk of a document
// (loading, copying, printing) far from the end of the stack.
inline constexpr int MAX_JSON_NESTING = 128;

// Parses `text`. Throws DataError naming `file` (and, for too deep nesting, the JSON path)
// when the text is not JSON, nests deeper than MAX_JSON_NESTING or holds a number beyond a
// double's range.
nlohmann::json ParseJson(const std::string& text, const std::string& file);
// The same for a whole file; a file that cannot be read is a DataError naming it too.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// "a number", "a list", ... for messages.
std::string DescribeJsonType(const nlohmann::json& j);
// A value for messages: scalars as written, containers as their type and a dump clipped to a
// few dozen characters, so a huge or deep value never floods (or overflows) a message.
std::string DescribeJsonValue(const nlohmann::json& j);

}  // namespace platform
