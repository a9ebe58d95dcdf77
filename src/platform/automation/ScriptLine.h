#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One word of a script line. Words are separated by spaces; a word in double quotes may hold
// spaces and JSON escapes ("Canvas/Start Button").
struct ScriptWord {
  std::string text;   // unquoted
  size_t begin = 0;   // where it starts and ends in the line, quotes included
  size_t end = 0;
};

// A parsed script line: the command name and its argument words.
class ScriptLine {
 public:
  // No command needs more; a longer line is a mistake (a file that is not a script, a line
  // break lost), refused before it is split into words.
  static constexpr size_t MAX_BYTES = 1024 * 1024;
  // Pointer positions beyond this many pixels from the screen's corner are refused.
  static constexpr double MAX_PIXELS = 1e6;

  // std::nullopt for blank lines and comments (# ...). Throws ScriptError on an unclosed quote,
  // a command line that is not UTF-8 text or holds a NUL byte (comments may hold any bytes), or
  // a line longer than MAX_BYTES.
  static std::optional<ScriptLine> Parse(int number, std::string_view text);

  int number() const { return _number; }
  const std::string& command() const { return _command; }
  const std::string& text() const { return _text; }
  size_t argCount() const { return _args.size(); }
  const std::string& Arg(size_t index) const { return _args.at(index).text; }
  // The line's text from argument `first` to argument `last` (inclusive), as written.
  std::string RawArgs(size_t first, size_t last) const;

  // Throws ScriptError with the command's usage unless it has between min and max arguments.
  void ExpectArgs(size_t min, size_t max, std::string_view usage) const;
  // Numbers are plain decimals; anything else (words, "nan", trailing junk) is an error.
  double Number(size_t index, std::string_view what) const;
  double NonNegative(size_t index, std::string_view what) const;
  // A duration of game time from 0 to `longest` seconds.
  double Seconds(size_t index, std::string_view what, double longest) const;
  // A screen coordinate within MAX_PIXELS.
  double Pixel(size_t index, std::string_view what) const;

 private:
  int _number = 0;
  std::string _text;
  std::string _command;
  std::vector<ScriptWord> _args;
};

}  // namespace platform
