#pragma once
// Checks that a type declares on its loaded data, run by the loaders once the data is read:
//
//   static void Describe(platform::Reflect<Health>& r) {
//     r.Field("_maxHealth", &Health::_maxHealth);
//     r.Check([](const Health& h, platform::Checker& c) {
//       if (h._maxHealth <= 0) c.Fail("_maxHealth", "must be above 0");
//     });
//   }
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataError.h"

namespace platform {

class Checker {
 public:
  // Checks one object whose JSON is at `path` in `file`.
  Checker(std::string file, std::string path) : _file(std::move(file)), _path(std::move(path)) {}

  // `field` is the key of the value that is wrong ("_maxHealth", or "_range/_min" inside a
  // record); empty for the object as a whole.
  void Fail(const std::string& field, const std::string& message) {
    const std::string head = field.substr(0, field.find('/'));
    if (auto it = _overrides.find(head); it != _overrides.end()) {
      const std::string rest = field.size() > head.size() ? field.substr(head.size()) : "";
      _failures.emplace_back(it->second.first, it->second.second + rest, message);
      return;
    }
    _failures.emplace_back(_file, field.empty() ? _path : _path + "/" + field, message);
  }

  const std::vector<DataError>& failures() const { return _failures; }
  bool ok() const { return _failures.empty(); }

  // One load error for several failures: the first, with a count of the others.
  static DataError Summary(const std::vector<DataError>& failures) {
    const DataError& first = failures.front();
    if (failures.size() == 1) return first;
    return DataError(first.file(), first.jsonPath(),
                     first.message() + " (and " + std::to_string(failures.size() - 1) + " more problems)");
  }

  // A field whose value came from elsewhere (an instance's override): its failures name that place.
  void SetFieldOrigin(const std::string& field, std::string file, std::string path) {
    _overrides[field] = {std::move(file), std::move(path)};
  }

 private:
  std::string _file;
  std::string _path;
  std::map<std::string, std::pair<std::string, std::string>> _overrides;
  std::vector<DataError> _failures;
};

}  // namespace platform
