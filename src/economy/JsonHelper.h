#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fortfire {

// Lists are saved as a record with one field, Items, never as a bare array.
class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> Items;
  };

  // Throws nlohmann::json::exception when the text is not such a record.
  template <class T>
  static std::vector<T> FromJson(const std::string& json) {
    const nlohmann::json doc = nlohmann::json::parse(json);
    if (!doc.is_object() || !doc.contains("Items") || !doc["Items"].is_array())
      throw nlohmann::json::other_error::create(501, "expected an object with an \"Items\" list", &doc);
    return doc["Items"].get<std::vector<T>>();
  }
  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    return ToJson(array, false);
  }
  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint) {
    const nlohmann::json doc = {{"Items", array}};
    return prettyPrint ? doc.dump(2) : doc.dump();
  }
};

}  // namespace fortfire
