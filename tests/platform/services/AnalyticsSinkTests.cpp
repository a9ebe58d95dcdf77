/*
 * Sends events to an AnalyticsSink in a temporary folder and reads analytics.jsonl back to check
 * its exact text. The cases cover parameter order, flushing, appending by a later sink and the
 * refusal of parameters that are not plain values.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/log/Log.h"
#include "platform/routine/TimeTestAccess.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/storage/TempFolder.h"

using platform::AnalyticsSink;
using nlohmann::ordered_json;

namespace {

// getline drops the newlines, so the newline that ends the file does not add an empty last entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(AnalyticsSink, EventsAreJsonLinesWithParametersInTheirOrder) {
  TempFolder temp;
  // The time is shared by the whole program, so it is fixed here for the "time" field and has to
  // be reset below for later tests.
  platform::TimeTestAccess::SetTime(12.5);
  {
    AnalyticsSink sink(temp.path());
    ordered_json data;
    data["level_number"] = 3;
    data["level_name"] = "Level03";
    data["level_diff"] = "easy";
    data["level_random"] = 0;
    // Must be written as 0.1; the same float widened to a double would print as
    // 0.10000000149011612.
    data["progress"] = 0.1f;
    data["boss"] = false;
    sink.Send("level_start", data, true);
    // Flushed at once: readable while the sink is still open.
    EXPECT_EQ(temp.ReadText("analytics.jsonl"),
              R"({"event":"level_start","params":{"level_number":3,"level_name":"Level03","level_diff":"easy",)"
              R"("level_random":0,"progress":0.1,"boss":false},"time":12.5})"
              "\n");
    sink.Send("level_finish", ordered_json{{"result", "Win"}}, false);
    // Null parameters are accepted and written as an empty object.
    sink.Send("menu_open", nullptr, false);
  }
  platform::TimeTestAccess::Reset();
  const auto lines = Lines(temp.ReadText("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"event":"level_finish","params":{"result":"Win"},"time":12.5})");
  EXPECT_EQ(lines[2], R"({"event":"menu_open","params":{},"time":12.5})");
}

TEST(AnalyticsSink, AppendsAcrossRuns) {
  TempFolder temp;
  // The temporary sink is destroyed at the end of the statement, so the second one opens a file
  // that already holds a line.
  AnalyticsSink(temp.path()).Send("level_start", ordered_json::object(), true);
  AnalyticsSink(temp.path()).Send("level_finish", ordered_json::object(), true);
  const auto lines = Lines(temp.ReadText("analytics.jsonl"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(ordered_json::parse(lines[1])["event"], "level_finish");
}

TEST(AnalyticsSink, ParametersThatAreNotPlainValuesRefuseTheEvent) {
  TempFolder temp;
  platform::LogCapture log;
  AnalyticsSink sink(temp.path());
  // One bad parameter refuses the whole event: level_number alone must not be written. The next
  // call fails because its parameters are not an object.
  sink.Send("level_start", ordered_json{{"level_number", 1}, {"units", ordered_json::array({1, 2})}}, true);
  sink.Send("level_start", ordered_json::array({1}), true);
  EXPECT_EQ(sink.SentCount(), 0);
  EXPECT_EQ(temp.ReadText("analytics.jsonl"), "");
  const auto warnings = log.Lines(platform::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'units'"), std::string::npos) << warnings[0];
}
