#pragma once
#include <string>
#include <vector>

namespace fortfire {

class UnitData;

// Every unit kind under assets/UnitsData, in load order. The cache belongs to the running
// engine, so two games in one process never share kinds.
class UnitsDataBase {
 public:
  static constexpr const char* DATA_PATH = "UnitsData";

  // A copy of the catalogue; an empty folder is looked at again on every access.
  static std::vector<UnitData*> UnitsData();
  // The first kind whose Name equals `name`, or null.
  static UnitData* GetUnitDataByName(const std::string& name);
};

}  // namespace fortfire
