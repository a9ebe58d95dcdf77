/*
 * Splits one line of script text into a command and its arguments and reads those arguments as
 * checked numbers. Parse turns away text that is too long, malformed or holds a NUL before it
 * splits, and each word keeps its byte range so that RawArgs can return it as typed. Number does
 * the basic reading; NonNegative, Seconds and Pixel add their limits on top, and bad input throws
 * ScriptError.
 */
#include "platform/automation/ScriptLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/automation/ScriptError.h"

namespace platform {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The position of the first byte that does not belong to well-formed UTF-8, or npos. Results
// are JSON, which holds text only; a stray byte would otherwise lose the line's report.
size_t FirstNonUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // The smallest code point that needs this many bytes; a lower result means an overlong form.
    unsigned min = 0;
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000;
    else return i;
    if (i + length > text.size()) return i;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, which is above the minimum of 0x80.
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not text.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
    i += length;
  }
  return std::string_view::npos;
}

// Reads a quoted word starting at `pos` (on the opening quote) with JSON string escapes.
ScriptWord ReadQuoted(std::string_view text, size_t pos) {
  // A backslash skips the byte after it, so an escaped quote does not close the word. A backslash
  // at the very end can carry `end` past the size, which the >= test below covers.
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

// A quote opens a quoted word only at the start of a word: a"b c" splits into a"b and c". After a
// closing quote the next word may follow without a space.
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
  if (text.size() > MAX_BYTES)
    throw ScriptError("the line is longer than " + std::to_string(MAX_BYTES) + " bytes, the most a script line holds");
  size_t first = 0;
  while (first < text.size() && IsSpace(text[first])) ++first;
  // Comments leave before the UTF-8 check, so stray bytes in them do not stop a script. A #
  // further along the line is an ordinary argument.
  if (first == text.size() || text[first] == '#') return std::nullopt;
  if (const size_t bad = FirstNonUtf8(text); bad != std::string_view::npos) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text[bad]));
    throw ScriptError("the line is not UTF-8 text: byte " + std::string(byte) + " at column " +
                      std::to_string(bad + 1));
  }
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
    throw ScriptError("the line holds a NUL byte at column " + std::to_string(nul + 1));

  ScriptLine line;
  line._number = number;
  // The word positions refer to this trimmed copy, so it must not change after Split. It holds a
  // non-space character, which guarantees the first word used as the command.
  line._text = std::string(text);
  while (!line._text.empty() && IsSpace(line._text.back())) line._text.pop_back();
  auto words = Split(line._text);
  line._command = words.front().text;
  line._args.assign(words.begin() + 1, words.end());
  return line;
}

// Both indexes are inclusive. Quotes and the spacing between words are kept, so an argument typed
// as "x y" comes back with its quotes.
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
  // The whole word must be a finite number: 1.5s stops at the s, an empty word and +5 do not
  // parse, and inf and nan parse but are refused as not finite.
  if (ec != std::errc() || ptr != end || !std::isfinite(value))
    throw ScriptError("bad number for " + std::string(what) + ": \"" + word + "\"");
  return value;
}

double ScriptLine::NonNegative(size_t index, std::string_view what) const {
  double value = Number(index, what);
  if (value < 0) throw ScriptError(std::string(what) + " must not be negative: " + Arg(index));
  return value;
}

double ScriptLine::Seconds(size_t index, std::string_view what, double longest) const {
  const double value = NonNegative(index, what);
  if (value > longest) {
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", longest);
    throw ScriptError(std::string(what) + " of " + Arg(index) + " is longer than a command may play (" + limit +
                      " s of game time)");
  }
  return value;
}

double ScriptLine::Pixel(size_t index, std::string_view what) const {
  const double value = Number(index, what);
  // The limit holds for both signs and is itself allowed, so points somewhat outside the screen
  // pass, negative ones too.
  if (std::abs(value) > MAX_PIXELS)
    throw ScriptError(std::string(what) + " of " + Arg(index) + " is off any screen (at most " +
                      std::to_string(static_cast<long>(MAX_PIXELS)) + " pixels either way)");
  return value;
}

}  // namespace platform
