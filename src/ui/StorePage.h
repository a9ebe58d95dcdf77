#pragma once
#include <string>

namespace fortfire {

// The game's page in the store, as the build's designer data gives it
// (config/store.json: {"storePageUrl": "https://..."}).
class StorePage {
 public:
  static constexpr const char* CONFIG_FILE = "config/store.json";
  static constexpr const char* URL_KEY = "storePageUrl";

  // Throws DataError naming the file and the JSON path when the file is missing, is not JSON,
  // or holds no http(s) address.
  static std::string Load(const std::string& assetsDir);
};

}  // namespace fortfire
