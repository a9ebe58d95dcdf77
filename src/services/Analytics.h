#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace fortfire {

// Reports the start and the end of a level to the analytics service.
class Analytics {
 public:
  static constexpr const char* DEFAULT_LEVEL_NAME = "normal";
  static constexpr const char* BOSS_LEVEL_NAME = "boss";
  static constexpr const char* EASY_NAME = "easy";
  static constexpr const char* MEDIUM_NAME = "medium";
  static constexpr const char* HARD_NAME = "hard";

  static void SendLevelStart();
  static void SendLevelFinish(const std::string& result, int progress);

  // The parameters of the last event, in their order.
  static const nlohmann::ordered_json& Data() { return _data; }

 private:
  static void AddCommonParameters();
  static int GameSeconds();

  static inline nlohmann::ordered_json _data = nlohmann::ordered_json::object();
  static inline int startTime = 0;
  static inline long _startRun = 0;  // the run startTime belongs to
};

}  // namespace fortfire
