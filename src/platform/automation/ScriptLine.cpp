#include "platform/automation/ScriptLine.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/automation/ScriptError.h"

namespace platform {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads a quoted word starting at `pos` (on the opening quote) with JSON string escapes.
ScriptWord ReadQuoted(std::string_view text, size_t pos) {
  size_t end = pos + 1;
  while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
  if (end >= text.size()) throw ScriptError("unclosed quote");
  ScriptWord word;
  word.begin = pos;
  word.end = end + 1;
  try {
    word.text = nlohmann::json::parse(text.substr(pos, word.end - pos)).get<std::string>();
  } catch (const nlohmann::json::exception&) {
    throw ScriptError("bad escape in quoted word " + std::string(text.substr(pos, word.end - pos)));
  }
  return word;
}

std::vector<ScriptWord> Split(std::string_view text) {
  std::vector<ScriptWord> words;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    if (pos >= text.size()) break;
    if (text[pos] == '"') {
      words.push_back(ReadQuoted(text, pos));
      pos = words.back().end;
      continue;
    }
    ScriptWord word;
    word.begin = pos;
    while (pos < text.size() && !IsSpace(text[pos])) ++pos;
    word.end = pos;
    word.text = std::string(text.substr(word.begin, word.end - word.begin));
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

std::optional<ScriptLine> ScriptLine::Parse(int number, std::string_view text) {
  size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  if (first == text.size() || text[first] == '#') return std::nullopt;

  ScriptLine line;
  line._number = number;
  line._text = std::string(text);
  while (!line._text.empty() && IsSpace(line._text.back())) line._text.pop_back();
  auto words = Split(line._text);
  line._command = words.front().text;
  line._args.assign(words.begin() + 1, words.end());
  return line;
}

std::string ScriptLine::RawArgs(size_t first, size_t last) const {
  const size_t begin = _args.at(first).begin;
  const size_t end = _args.at(last).end;
  return _text.substr(begin, end - begin);
}

void ScriptLine::ExpectArgs(size_t min, size_t max, std::string_view usage) const {
  if (_args.size() >= min && _args.size() <= max) return;
  throw ScriptError("wrong number of arguments to " + _command + " (" + std::to_string(_args.size()) +
                    "); usage: " + std::string(usage));
}

double ScriptLine::Number(size_t index, std::string_view what) const {
  const std::string& word = Arg(index);
  double value = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw ScriptError("bad number for " + std::string(what) + ": \"" + word + "\"");
  return value;
}

double ScriptLine::NonNegative(size_t index, std::string_view what) const {
  double value = Number(index, what);
  if (value < 0) throw ScriptError(std::string(what) + " must not be negative: " + Arg(index));
  return value;
}

}  // namespace platform
