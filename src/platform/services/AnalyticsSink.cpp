/*
 * Turns each event into one compact JSON line and appends it to a stdio stream that stays open as
 * long as the sink lives. Parameters are checked and tidied before anything is written, so one bad
 * value refuses the whole event. A written line waits in the stream's buffer until Flush runs, the
 * buffer fills or the destructor closes the file.
 */
#include "platform/services/AnalyticsSink.h"

#include <charconv>
#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/routine/Time.h"

namespace platform {

namespace {

// A float parameter arrives widened to double (0.1f becomes 0.100000001490116); write the
// shortest text that reads back as the same float instead.
nlohmann::ordered_json Tidy(const nlohmann::ordered_json& value) {
  if (!value.is_number_float()) return value;
  const double wide = value.get<double>();
  const float narrow = static_cast<float>(wide);
  // A double that does not survive the trip to float and back, such as 0.1 itself, was not widened
  // from a float, and NaN compares unequal to everything; both pass through unchanged.
  if (static_cast<double>(narrow) != wide) return value;
  char text[32];
#ifdef __EMSCRIPTEN__
  // The browser's C++ library has no float to_chars: the fewest digits that read back the same.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(narrow));
    if (std::strtof(text, nullptr) == narrow) break;
  }
  return std::strtod(text, nullptr);
#else
  const auto end = std::to_chars(text, text + sizeof text, narrow).ptr;
  double shortest = 0;
  // The float's shortest digits are read again as a double: 0.1f gives "0.1", which becomes the
  // double 0.1 and is dumped as 0.1.
  std::from_chars(text, end, shortest);
  return shortest;
#endif
}

}  // namespace

AnalyticsSink::AnalyticsSink(const std::filesystem::path& dataFolder) : _path(dataFolder / FILE_NAME) {
  // "a" keeps the events of earlier runs; "e" closes the descriptor on exec, so a started browser
  // does not inherit it.
  _file = std::fopen(_path.c_str(), "ae");
  if (!_file)
    Log::Error("[Analytics] Cannot open {0}: {1}; events will not be recorded", _path.string(), std::strerror(errno));
}

AnalyticsSink::~AnalyticsSink() {
  if (_file) std::fclose(_file);
}

void AnalyticsSink::Send(const std::string& event, const nlohmann::ordered_json& params, bool flush) {
  if (!params.is_null() && !params.is_object()) {
    Log::Warning("[Analytics] Event '{0}' not sent: its parameters must be an object, got {1}", event, params.dump());
    return;
  }
  nlohmann::ordered_json tidyParams = nlohmann::ordered_json::object();
  if (params.is_object()) {
    for (const auto& [name, value] : params.items()) {
      if (!value.is_number() && !value.is_string() && !value.is_boolean()) {
        Log::Warning("[Analytics] Event '{0}' not sent: parameter '{1}' must be an int, float, string or bool, got {2}",
                     event, name, value.dump());
        return;
      }
      tidyParams[name] = Tidy(value);
    }
  }
  // Tested only after the parameters, so a malformed event is reported even when the file could
  // not be opened.
  if (!_file) return;

  nlohmann::ordered_json line;
  line["event"] = event;
  line["params"] = std::move(tidyParams);
  line["time"] = Time::timeAsDouble();
  // With the replace handler, text that is not valid UTF-8 gets replacement characters instead of
  // making dump throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), _file) != text.size()) {
    Log::Error("[Analytics] Cannot write event '{0}' to {1}: {2}", event, _path.string(), std::strerror(errno));
    return;
  }
  ++_sent;
  if (flush) Flush();
}

void AnalyticsSink::Flush() {
  if (_file && std::fflush(_file) != 0)
    Log::Error("[Analytics] Cannot write out {0}: {1}", _path.string(), std::strerror(errno));
}

}  // namespace platform
