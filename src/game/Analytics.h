#pragma once
#include <string>

namespace fortfire {

// Reports the start and the end of a level to the analytics service, reading the level being
// played from the levels manager. The parameters are added in the order the reports list them.
class Analytics {
 public:
  static constexpr const char* DEFAULT_LEVEL_NAME = "normal";
  static constexpr const char* BOSS_LEVEL_NAME = "boss";
  static constexpr const char* EASY_NAME = "easy";
  static constexpr const char* MEDIUM_NAME = "medium";
  static constexpr const char* HARD_NAME = "hard";

  static void SendLevelStart();
  static void SendLevelFinish(const std::string& result, int progress);

 private:
  static int GameSeconds();

  static inline int startTime = 0;
  static inline long _startRun = 0;  // the run startTime belongs to
};

}  // namespace fortfire
