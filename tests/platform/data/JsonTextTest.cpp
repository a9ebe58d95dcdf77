/*
 * Checks that JSON which nests too deeply, is malformed or holds the wrong kind of value is
 * refused with a short error naming the file and the place in it. The tests call ParseJson and
 * DescribeJsonValue directly, and then meet the same limits through AdConfig::Load.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/data/JsonText.h"
#include "platform/services/AdConfig.h"
#include "platform/storage/TempFolder.h"

using namespace platform;

namespace {

std::string Nested(int depth) {
  std::string text;
  // Nested(2) gives "[[]]", which is two levels deep.
  for (int n = 0; n < depth; ++n) text += "[";
  for (int n = 0; n < depth; ++n) text += "]";
  return text;
}

std::string ErrorOf(const std::string& text) {
  try {
    ParseJson(text, "saves/profile.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return "no error";
}

TEST(JsonText, NestingIsLimitedAndTheErrorNamesFileAndPath) {
  EXPECT_NO_THROW(ParseJson(Nested(MAX_JSON_NESTING), "f.json"));
  // rfind with a start of 0 can match only at the beginning, so a result of 0 means that the
  // message starts with this prefix.
  EXPECT_EQ(ErrorOf(Nested(MAX_JSON_NESTING + 1)).rfind("saves/profile.json: /0/0/", 0), 0u);
  // Keys, indices and brackets inside strings are followed to the place where it gets too deep.
  std::string text = R"({"skins": ["[[[[", {"x{": 1}, )" + Nested(MAX_JSON_NESTING) + "]}";
  // The object and the "skins" list already make two levels, so a third element of 128 levels goes
  // too deep here although it would pass alone.
  const std::string error = ErrorOf(text);
  EXPECT_EQ(error.rfind("saves/profile.json: /skins/2/0/0/", 0), 0u) << error.substr(0, 200);
  EXPECT_NE(ErrorOf(Nested(100000)).find("nests deeper than 128 levels"), std::string::npos);
}

TEST(JsonText, BadTextAndHugeNumbersNameTheFile) {
  // 1e400 is beyond the range of a double, so it fails while parsing, like the broken texts.
  for (const char* text : {"{\"a\": 1e400}", "{\"a\": -1e400}", "{\"a\": ", "", "[1, 2,]"}) {
    const std::string error = ErrorOf(text);
    EXPECT_EQ(error.rfind("saves/profile.json: /: not valid JSON", 0), 0u) << text << ": " << error;
  }
}

TEST(JsonText, ValuesInMessagesAreShort) {
  nlohmann::json big = nlohmann::json::array();
  for (int n = 0; n < 10000; ++n) big.push_back({{"n", n}});
  const std::string text = DescribeJsonValue(big);
  EXPECT_EQ(text.rfind("a list [{\"n\": 0}, {\"n\": 1}", 0), 0u) << text;
  // The list has 10000 elements, so the bound holds only if the description is cut off.
  EXPECT_LT(text.size(), 80u);
  EXPECT_EQ(DescribeJsonValue(nlohmann::json("Sad")), "\"Sad\"");
  EXPECT_EQ(DescribeJsonValue(nlohmann::json::object()), "an object {}");
}

TEST(JsonText, TheAdConfigurationGetsTheSameLimits) {
  TempFolder temp;
  temp.WriteText("ads.json", "{\"enabled\": " + Nested(100000) + "}");
  try {
    AdConfig::Load(temp / "ads.json");
    FAIL() << "a deeply nested value was accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()).rfind((temp / "ads.json").string() + ": /enabled/0/0", 0), 0u);
  }
  std::string wide = "[0";
  for (int n = 1; n < 5000; ++n) wide += ", 1";
  temp.WriteText("ads.json", "{\"enabled\": " + wide + "]}");
  try {
    AdConfig::Load(temp / "ads.json");
    FAIL() << "a list was accepted as a flag";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("/enabled: expected true or false, got a list [0, 1"), std::string::npos);
    EXPECT_LT(std::string(e.what()).size(), 300u);
  }
}

}  // namespace
