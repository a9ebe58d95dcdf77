#include "ui/StorePage.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/services/WebOpener.h"

namespace fortfire {

std::string StorePage::Load(const std::string& assetsDir) {
  const std::string file = assetsDir + "/" + CONFIG_FILE;
  std::ifstream in(file);
  if (!in) throw platform::DataError(file, "", "the store page configuration does not exist");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw platform::DataError(file, "", std::string("not valid JSON: ") + e.what());
  }
  const std::string path = std::string("/") + URL_KEY;
  if (!doc.is_object() || !doc.contains(URL_KEY) || !doc[URL_KEY].is_string())
    throw platform::DataError(file, path, "expected the store page's address as a string");
  const std::string address = doc[URL_KEY].get<std::string>();
  if (!platform::WebOpener::IsWebAddress(address))
    throw platform::DataError(file, path, "\"" + address + "\" is not an http or https address");
  return address;
}

}  // namespace fortfire
