#include "ui/StorePage.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/data/JsonText.h"
#include "platform/services/WebOpener.h"

namespace fortfire {

std::string StorePage::Load(const std::string& assetsDir) {
  const std::string file = assetsDir + "/" + CONFIG_FILE;
  std::ifstream in(file);
  if (!in) throw platform::DataError(file, "", "the store page configuration does not exist");
  std::stringstream text;
  text << in.rdbuf();
  // The engine's reader: a number too large for a double is a data error like any other
  // malformed value, not an exception that stops the game.
  const nlohmann::json doc = platform::ParseJson(text.str(), file);
  const std::string path = std::string("/") + URL_KEY;
  if (!doc.is_object() || !doc.contains(URL_KEY) || !doc[URL_KEY].is_string())
    throw platform::DataError(file, path, "expected the store page's address as a string");
  const std::string address = doc[URL_KEY].get<std::string>();
  if (!platform::WebOpener::IsWebAddress(address))
    throw platform::DataError(file, path, "\"" + address + "\" is not an http or https address");
  return address;
}

}  // namespace fortfire
