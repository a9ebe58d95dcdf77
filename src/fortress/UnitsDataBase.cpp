#include "fortress/UnitsDataBase.h"

#include "fortress/Catalogue.h"
#include "fortress/UnitData.h"

namespace fortfire {

std::vector<UnitData*> UnitsDataBase::UnitsData() { return Catalogue<UnitData>::Get(DATA_PATH); }

UnitData* UnitsDataBase::GetUnitDataByName(const std::string& name) {
  const std::vector<UnitData*> kinds = UnitsData();
  UnitData* found = nullptr;
  for (auto* kind : kinds)
    if (kind && kind->Name() == name) {
      found = kind;
      break;
    }
  // A kind that is there is the normal case and only chatter; one that is missing is a fault.
  platform::Log::Write(found ? platform::LogLevel::Debug : platform::LogLevel::Warning,
                       platform::Log::Format("Getting data with name {0}, {1}, {2}", name, kinds.size(),
                                             found ? found->name() : ""));
  return found;
}

}  // namespace fortfire
