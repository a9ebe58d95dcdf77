#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Debug lines are the game's chatter (a count, a cooldown, a radius): shown only with --verbose.
enum class LogLevel { Message, Warning, Error, Debug };

// The game's log: plain lines at two levels (message and warning), errors for the engine, and
// debug lines that a player sees only when asked.
// Texts use {0}-style placeholders: Log::Message("[Live] {0} taked damage: {1}", name, dmg).
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  template <class... A> static void Message(std::string_view format, const A&... args) {
    Write(LogLevel::Message, Format(format, args...));
  }
  template <class... A> static void Warning(std::string_view format, const A&... args) {
    Write(LogLevel::Warning, Format(format, args...));
  }
  template <class... A> static void Error(std::string_view format, const A&... args) {
    Write(LogLevel::Error, Format(format, args...));
  }
  template <class... A> static void Debug(std::string_view format, const A&... args) {
    Write(LogLevel::Debug, Format(format, args...));
  }

  template <class... A> static std::string Format(std::string_view format, const A&... args) {
    std::vector<std::string> parts;
    (parts.push_back(ToText(args)), ...);
    return FormatParts(format, parts);
  }
  // A value longer than MAX_VALUE_BYTES is shown by its beginning and its length: a damaged
  // save file or a pasted line must not turn one warning into megabytes.
  static constexpr size_t MAX_VALUE_BYTES = 512;
  static std::string FormatParts(std::string_view format, const std::vector<std::string>& parts);
  static std::string Shortened(const std::string& value);

  static void Write(LogLevel level, const std::string& line);
  // Replaces where lines go (standard error by default); returns the previous sink.
  static Sink SetSink(Sink sink);
  static void SetEcho(bool echoToStderr) { _echo = echoToStderr; }
  // Whether debug lines reach standard error (a sink gets them either way).
  static void SetVerbose(bool verbose) { _verbose = verbose; }

  template <class T> static std::string ToText(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(v));
    } else {
      std::ostringstream s;
      s << v;
      return s.str();
    }
  }

 private:
  static inline Sink _sink;
  static inline bool _echo = true;
  static inline bool _verbose = false;
};

// Collects log lines for tests, restoring the previous sink when it goes.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& Lines() const { return _lines; }
  std::vector<std::string> Lines(LogLevel level) const;
  bool Contains(std::string_view text) const;
  void Clear() { _lines.clear(); _levels.clear(); }

 private:
  std::vector<std::string> _lines;
  std::vector<LogLevel> _levels;
  Log::Sink _previous;
};

}  // namespace platform
