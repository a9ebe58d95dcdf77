#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Where analytics events end up on desktop: one JSON line per event appended to
// analytics.jsonl in the data folder, parameters in the order they were added:
//   {"event":"level_start","params":{"level_number":3,...},"time":12.5}
// "time" is the game clock in seconds, so headless runs with one seed write the same file.
class AnalyticsSink {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  // Opens (appending) analytics.jsonl in `dataFolder`. When it cannot be opened, that is logged
  // as an error naming the path and events are dropped; the game plays on.
  explicit AnalyticsSink(const std::filesystem::path& dataFolder);
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // `params` is an object (or null for none) of int, float, string or bool values; anything else
  // refuses the event with a warning naming the event and the parameter. `flush` writes the
  // file out at once instead of leaving the line buffered.
  void Send(const std::string& event, const nlohmann::ordered_json& params, bool flush);
  void Flush();

  const std::filesystem::path& FilePath() const { return _path; }
  int SentCount() const { return _sent; }

 private:
  std::filesystem::path _path;
  std::FILE* _file = nullptr;
  int _sent = 0;
};

}  // namespace platform
