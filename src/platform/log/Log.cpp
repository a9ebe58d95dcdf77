/*
 * Builds log lines from numbered placeholders and hands each finished line either to the installed
 * sink or to standard error, not to both. LogCapture installs a sink that writes into its own
 * lists and puts the former one back when destroyed, so nested captures must end in reverse order.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace platform {

std::string Log::Shortened(const std::string& value) {
  if (value.size() <= MAX_VALUE_BYTES) return value;
  constexpr size_t SHOWN = 200;
  // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut moves back to that
  // character's first byte: one filling bytes 199 to 201 is left out and 199 bytes are shown.
  size_t cut = SHOWN;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return value.substr(0, cut) + "... (" + std::to_string(value.size()) + " bytes)";
}

// Braces that hold no number, or one past the last part, are copied as they stand, so {x} stays
// {x}. Inserted values are not searched for placeholders again.
std::string Log::FormatParts(std::string_view format, const std::vector<std::string>& parts) {
  std::string out;
  out.reserve(format.size() + 16);
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        auto inner = format.substr(i + 1, close - i - 1);
        bool digits = !inner.empty();
        size_t index = 0;
        for (char d : inner) {
          if (d < '0' || d > '9') { digits = false; break; }
          index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (digits && index < parts.size()) {
          out += Shortened(parts[index]);
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

void Log::Write(LogLevel level, const std::string& line) {
  if (_sink) {
    _sink(level, line);
    return;
  }
  if (!_echo || (level == LogLevel::Debug && !_verbose)) return;
  const char* tag = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
  std::fprintf(stderr, "%s%s\n", tag, line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(_sink);
  _sink = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, const std::string& line) {
    _lines.push_back(line);
    _levels.push_back(level);
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
  std::vector<std::string> out;
  // Both lists grow together, so one index serves a line and its level.
  for (size_t i = 0; i < _lines.size(); ++i)
    if (_levels[i] == level) out.push_back(_lines[i]);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  for (auto& l : _lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace platform
