#include "support/ShippedLevels.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "support/World.h"

namespace fortfire::testing {

namespace {

using Lists = std::map<std::string, std::vector<std::string>>;

// Reads the scene only as far as the end of its LevelsManager component and keeps that
// component's lists of strings. Every start of the test program makes its tests from these, so
// it must not parse the whole scene (a tenth of a second under the sanitizers) each time.
// Entries that are not strings are left out: the game's own loader reports those.
class LevelsManagerReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<Lists> lists;  // the component's, once it is found
  std::string error;           // why the file is not JSON

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool string(string_t& s) override {
    if (_stack.empty()) return true;  // a scene that is one string: no LevelsManager
    Frame& top = _stack.back();
    if (!top.object) top.strings.push_back(s);
    else if (top.key == "type") top.type = s;
    return true;
  }
  bool key(string_t& k) override {
    _stack.back().key = k;
    return true;
  }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override {
    Frame array = Close();
    if (!_stack.empty() && _stack.back().object) _stack.back().lists[_stack.back().key] = std::move(array.strings);
    return true;
  }
  bool end_object() override {
    Frame object = Close();
    if (object.type != "LevelsManager") return true;
    lists = std::move(object.lists);
    return false;  // the rest of the scene is not needed
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  struct Frame {
    bool object = false;
    std::string key{};                   // objects: the key being read
    std::string type{};                  // objects: the value of "type"
    Lists lists{};                       // objects: the arrays read so far, by key
    std::vector<std::string> strings{};  // arrays: the entries that are strings
  };
  bool Open(bool object) {
    Frame frame;
    frame.object = object;
    _stack.push_back(std::move(frame));
    return true;
  }
  Frame Close() {
    Frame top = std::move(_stack.back());
    _stack.pop_back();
    return top;
  }
  std::vector<Frame> _stack;
};

}  // namespace

std::vector<std::string> ShippedLevels(const std::string& list) {
  const std::filesystem::path file = World::ProjectAssets() / "scenes" / "Main.json";
  std::ifstream in(file);
  std::stringstream text;
  if (!in || !(text << in.rdbuf())) throw std::runtime_error(file.string() + ": cannot be read");
  LevelsManagerReader reader;
  nlohmann::json::sax_parse(text.str(), &reader);
  if (!reader.lists)
    throw std::runtime_error(file.string() + ": " +
                             (reader.error.empty() ? "no LevelsManager component" : reader.error));
  const auto levels = reader.lists->find(list);
  if (levels == reader.lists->end())
    throw std::runtime_error(file.string() + ": the LevelsManager has no list " + list);
  return levels->second;
}

}  // namespace fortfire::testing
