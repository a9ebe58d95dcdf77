/*
 * Reads the ad settings file into an AdConfig through a table that pairs a JSON key with a small
 * reader function. Load starts from the default settings and walks the keys found in the file; the
 * reader for a key checks the JSON type before it writes one member. The first bad entry throws a
 * DataError, so the caller gets a complete config or none.
 */
#include "platform/services/AdConfig.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/data/JsonText.h"

namespace platform {

namespace {

using FieldReader = std::function<void(AdConfig&, const nlohmann::json&, const std::string& file,
                                       const std::string& path)>;

// The pointer to member fixes which setting the returned reader writes. Numbers are refused: 1
// does not stand for true.
FieldReader Flag(bool AdConfig::*field) {
  return [field](AdConfig& config, const nlohmann::json& value, const std::string& file, const std::string& path) {
    if (!value.is_boolean()) throw DataError(file, path, "expected true or false, got " + DescribeJsonValue(value));
    config.*field = value.get<bool>();
  };
}

FieldReader Seconds(double AdConfig::*field) {
  return [field](AdConfig& config, const nlohmann::json& value, const std::string& file, const std::string& path) {
    if (!value.is_number())
      throw DataError(file, path, "expected a number of seconds, got " + DescribeJsonValue(value));
    const double seconds = value.get<double>();
    // Zero passes and -0.5 is refused: AdService adds these values to clock times, and a negative
    // one would put the moment in the past.
    if (seconds < 0) throw DataError(file, path, "must not be negative, got " + DescribeJsonValue(value));
    config.*field = seconds;
  };
}

// A new setting needs an entry here, or Load refuses its key. The map is sorted, so the error
// message lists the known keys in alphabetical order.
const std::map<std::string, FieldReader>& Fields() {
  static const std::map<std::string, FieldReader> fields = {
      {"enabled", Flag(&AdConfig::enabled)},
      {"readyAfterSeconds", Seconds(&AdConfig::readyAfterSeconds)},
      {"adDurationSeconds", Seconds(&AdConfig::adDurationSeconds)},
      {"loadSeconds", Seconds(&AdConfig::loadSeconds)},
      {"rewardedEnabled", Flag(&AdConfig::rewardedEnabled)},
      {"rewardedAvailable", Flag(&AdConfig::rewardedAvailable)},
      {"rewardedCompletes", Flag(&AdConfig::rewardedCompletes)},
      {"interstitialEnabled", Flag(&AdConfig::interstitialEnabled)},
      {"interstitialAvailable", Flag(&AdConfig::interstitialAvailable)},
      {"interstitialCooldownSeconds", Seconds(&AdConfig::interstitialCooldownSeconds)},
  };
  return fields;
}

}  // namespace

AdConfig AdConfig::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  const nlohmann::json document = ReadJsonFile(file);
  if (!document.is_object()) throw DataError(name, "", "expected an object of ad settings");

  AdConfig config;
  for (const auto& [key, value] : document.items()) {
    const auto field = Fields().find(key);
    if (field == Fields().end()) {
      std::ostringstream known;
      for (const auto& [knownKey, reader] : Fields()) known << " " << knownKey;
      throw DataError(name, "/" + key, "unknown ad setting; known ones are" + known.str());
    }
    field->second(config, value, name, "/" + key);
  }
  return config;
}

}  // namespace platform
